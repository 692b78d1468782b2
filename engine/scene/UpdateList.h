#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

// The behaviours that receive one per-frame callback, in execution order (then creation
// order). Behaviours may join or leave while the list runs: leavers are skipped at once,
// joiners wait for the next run.
class UpdateList {
 public:
  // Room for a battle's behaviours, so that pooled objects coming and going do not grow it.
  UpdateList() {
    _entries.reserve(1024);
    _pending.reserve(64);
  }

  void Add(Behaviour& behaviour, int order);
  void Remove(const Behaviour& behaviour, int order);
  std::size_t size() const { return _entries.size() - _tombstones + _pending.size(); }

  template <typename F>
  void Run(F&& call) {
    ++_running;
    for (std::size_t i = 0; i < _entries.size(); ++i)
      if (Behaviour* b = _entries[i].behaviour) call(*b);
    if (--_running == 0) Settle();
  }

 private:
  struct Entry {
    int order;
    std::uint64_t sequence;
    Behaviour* behaviour;
  };
  void Insert(const Entry& entry);
  void Settle();

  std::vector<Entry> _entries;
  std::vector<Entry> _pending;
  std::size_t _tombstones = 0;
  int _running = 0;
};

}  // namespace engine
