#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Assets;
class GameObject;

// Where a file is being read, for error messages, and what it still has to resolve once the
// whole file exists: references to objects and components by path.
class ReadContext {
 public:
  enum class Mode {
    Strict,   // scenes and prefabs: the first problem stops loading
    Lenient,  // saved records: a bad field keeps its default and the rest is read
  };

  ReadContext(std::string file, Mode mode, Assets* assets = nullptr)
      : _file(std::move(file)), _mode(mode), _assets(assets) {}

  struct PendingReference {
    std::string path;
    std::string location;
    std::string expected;
    std::function<bool(GameObject*)> bind;  // false if the object lacks the component
  };

  bool strict() const { return _mode == Mode::Strict; }
  const std::string& file() const { return _file; }
  Assets* assets() const { return _assets; }

  void SetObject(std::string path) { _object = std::move(path); }
  void SetComponent(std::string name) { _component = std::move(name); }
  void SetField(std::string name) { _field = std::move(name); }
  const std::string& objectPath() const { return _object; }

  // "file: object 'A/B', component 'C', field 'f'" for what is being read now.
  std::string Location() const;
  // Throws LoadError with the location and the message.
  [[noreturn]] void Fail(const std::string& message) const;

  void AddReference(std::string path, std::string expected, std::function<bool(GameObject*)> bind);
  std::vector<PendingReference>& references() { return _references; }

  void AddProblem(std::string problem) { _problems.push_back(std::move(problem)); }
  const std::vector<std::string>& problems() const { return _problems; }

 private:
  std::string _file;
  Mode _mode;
  Assets* _assets;
  std::string _object;
  std::string _component;
  std::string _field;
  std::vector<PendingReference> _references;
  std::vector<std::string> _problems;
};

}  // namespace engine
