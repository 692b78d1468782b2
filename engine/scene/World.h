#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/TaskQueue.h"
#include "engine/core/Time.h"
#include "engine/core/Viewpoint.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Subsystem.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/UpdateList.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class KeyValueStore;
class Prefab;
class Transform;

// One running game: its clocks, scenes and objects, the frame loop that drives them, and the
// services every component reaches through its object (log, random numbers, task queue,
// assets, layers, stored preferences, and the subsystems of the other engine modules).
class World {
 private:
  // A small number of its own for each type asked for, the index into _subsystemIndex.
  static std::size_t NextSubsystemSlot();
  template <typename T>
  static std::size_t SubsystemSlot() {
    static const std::size_t slot = NextSubsystemSlot();
    return slot;
  }

 public:
  struct Options {
    std::filesystem::path assetsDir;
    std::filesystem::path dataDir;  // empty: the platform's data folder
    std::uint64_t seed = 0;
    bool consoleLog = true;
  };

  explicit World(Options options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- services
  Log& log() { return _log; }
  Random& random() { return _random; }
  TaskQueue& tasks() { return _tasks; }
  const Time& time() const { return _time; }
  Screen& screen() { return _screen; }
  const Screen& screen() const { return _screen; }
  // Published by the renderer once a frame, headless too.
  Viewpoint& viewpoint() { return _viewpoint; }
  const Viewpoint& viewpoint() const { return _viewpoint; }
  void SetTimeScale(float scale);
  TypeRegistry& types() { return _types; }
  Layers& layers() { return _layers; }
  Assets& assets() { return _assets; }
  RoutineScheduler& routines() { return _routines; }
  // The persistent data folder, created on first use.
  const std::filesystem::path& persistentDataPath();
  // The key-value store "prefs.db" in the data folder, opened on first use. A damaged file is
  // set aside with a warning and a fresh store made: on a phone nobody can mend it by hand.
  KeyValueStore& prefs();

  template <typename T, typename... Args>
  T& AddSubsystem(Args&&... args) {
    auto subsystem = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *subsystem;
    _subsystems.push_back(std::move(subsystem));
    // A type looked up before may now find this one.
    _subsystemIndex.clear();
    return result;
  }
  // The first subsystem that is a T. Asked for many times a frame: the answer of the walk over
  // the subsystems is kept per type until a subsystem is added.
  template <typename T>
  T* GetSubsystem() const {
    const std::size_t slot = SubsystemSlot<T>();
    if (slot < _subsystemIndex.size() && _subsystemIndex[slot].known)
      return static_cast<T*>(_subsystemIndex[slot].found);
    T* found = nullptr;
    for (const auto& s : _subsystems)
      if ((found = dynamic_cast<T*>(s.get()))) break;
    if (slot >= _subsystemIndex.size()) _subsystemIndex.resize(slot + 1);
    _subsystemIndex[slot] = {found, true};
    return found;
  }

  // --- objects
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, const Vector3& position,
                          const Quaternion& rotation, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  // Copies the component's object and returns the copy's matching component.
  template <typename T>
  T& Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
                 Transform* parent = nullptr);

  // At the end of the frame; what is destroyed reads as null through Ref from then on.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // An active object by path from a scene root: "Root/Child".
  GameObject* Find(std::string_view path) const;

  // --- scenes
  // Replaces the loaded scenes (but not the objects kept across loads) on the next frame and
  // then raises sceneLoaded. A bad file stops the frame with LoadError; the old scenes stay.
  void LoadScene(int buildIndex);
  void LoadScene(const std::string& assetPathOrFile);
  // Loads at once; for the first scene of a run.
  Scene& LoadSceneNow(int buildIndex);
  Scene& LoadSceneNow(const std::string& assetPathOrFile);
  int sceneCountInBuildSettings();
  Scene& activeScene() const { return *_scenes.back(); }
  const Scene& keptScene() const { return *_kept; }
  bool isLoadingScene() const { return _pendingLoad.has_value(); }
  Event<Scene&> sceneLoaded;

  // --- frame loop
  // One frame of `frameSeconds` of real time.
  void Frame(float frameSeconds);
  void SetApplicationFocus(bool focused);
  bool hasFocus() const { return _focused; }
  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  // How many behaviours each per-frame callback reaches now.
  struct DispatchCounts {
    std::size_t fixedUpdates, updates, lateUpdates;
  };
  DispatchCounts dispatchCounts() const {
    return {_fixedUpdates.size(), _updates.size(), _lateUpdates.size()};
  }

  // Walks every object of every scene (kept ones too), parents before children.
  template <typename F>
  void ForEachObject(F&& f, bool includeInactive) const;

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  friend class SceneLoader;

  struct PendingLoad {
    int buildIndex;
    std::string path;
  };

  // Life cycle.
  void ComponentAdded(Component& component);
  void RefreshActivation(GameObject& object);
  // Appends the behaviours whose object changes to `_activation`.
  void SetActiveFlags(GameObject& object, bool parentActive);
  // Calls back the behaviours from `begin` on, then gives their entries back.
  void RunActivation(std::size_t begin, bool nowActive);
  void GoLive(Behaviour& behaviour);
  void GoDead(Behaviour& behaviour);
  void CallOnDestroy(GameObject& object);
  void RunPendingStarts();
  void ProcessDestroys();
  void AdoptRoot(std::unique_ptr<GameObject> root, Scene& scene);
  void AssignScene(GameObject& object, Scene* scene);

  // Copying.
  std::unique_ptr<GameObject> Clone(const GameObject& original, RemapTable& table);
  void CopyFields(const GameObject& original, GameObject& copy, const RemapTable& table);
  // A whole copy of the hierarchy, not yet in a scene.
  std::unique_ptr<GameObject> Copy(const GameObject& original);
  GameObject& Place(std::unique_ptr<GameObject> copy, Transform* parent, const Vector3* position,
                    const Quaternion* rotation);

  // Scenes.
  std::string ScenePath(int buildIndex);
  void CompleteSceneLoad();
  Scene& SwapScenes(std::unique_ptr<Scene> scene, std::vector<std::unique_ptr<GameObject>> roots);

  Options _options;
  Log _log;
  Random _random;
  TaskQueue _tasks;
  Time _time;
  Screen _screen;
  Viewpoint _viewpoint;
  TypeRegistry _types;
  Layers _layers;
  Assets _assets;
  RoutineScheduler _routines;
  std::vector<std::unique_ptr<Subsystem>> _subsystems;
  // By SubsystemSlot: the T* the walk found (null too), as void* since T need not derive from
  // Subsystem.
  struct SubsystemLookup {
    void* found = nullptr;
    bool known = false;
  };
  mutable std::vector<SubsystemLookup> _subsystemIndex;

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _kept;
  std::optional<PendingLoad> _pendingLoad;
  std::optional<std::vector<std::string>> _buildScenes;

  UpdateList _fixedUpdates;
  UpdateList _updates;
  UpdateList _lateUpdates;
  UpdateList _focusListeners;
  // A behaviour whose object changed activation, waiting for its callbacks; `position` keeps
  // the order of equal execution orders through an unstable sort.
  struct Activation {
    Ref<Behaviour> behaviour;
    int order = 0;
    std::size_t position = 0;
  };
  // Shared by nested activations (a callback may activate other objects): each one works on its
  // own range at the end, so the storage is reused from frame to frame.
  std::vector<Activation> _activation;
  std::vector<Ref<Behaviour>> _pendingStarts;
  std::vector<Ref<Behaviour>> _startBatch;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  std::vector<Ref<GameObject>> _destroyingObjects;  // the pass under way
  std::vector<Ref<Component>> _destroyingComponents;
  bool _processingDestroys = false;
  std::uint64_t _nextSequence = 1;
  double _fixedAccumulator = 0;
  bool _focused = true;
  bool _quitRequested = false;

  std::optional<std::filesystem::path> _dataPath;
  std::unique_ptr<KeyValueStore> _prefs;
};

}  // namespace engine

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

namespace engine {

template <typename F>
void World::ForEachObject(F&& f, bool includeInactive) const {
  auto visit = [&](auto& self, GameObject& object) -> void {
    if (!includeInactive && !object.activeInHierarchy()) return;
    f(object);
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
      self(self, t.GetChild(i).gameObject());
  };
  for (const auto& scene : _scenes)
    for (std::size_t i = 0; i < scene->rootCount(); ++i)
      visit(visit, scene->GetRoot(i));
  for (std::size_t i = 0; i < _kept->rootCount(); ++i)
    visit(visit, _kept->GetRoot(i));
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  ForEachObject([&](GameObject& object) { object.GetComponents(found); }, includeInactive);
  if (!includeInactive) {
    // Disabled behaviours do not count as active objects.
    std::erase_if(found, [](T* t) {
      if constexpr (std::is_polymorphic_v<T>) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(t);
        return behaviour && !behaviour->enabled();
      } else {
        return false;
      }
    });
  }
  return found;
}

template <typename T>
T* World::FindObjectOfType(bool includeInactive) const {
  const auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <typename T>
T& World::Instantiate(const T& component, const Vector3& position, const Quaternion& rotation,
                      Transform* parent) {
  const GameObject& original = component.gameObject();
  std::size_t index = 0;
  while (original.components()[index].get() != &component)
    ++index;
  GameObject& copy = Instantiate(original, position, rotation, parent);
  return static_cast<T&>(*copy.components()[index]);
}

}  // namespace engine
