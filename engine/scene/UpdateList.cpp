/*
 * Keeps entries sorted by execution order and then by sequence, so that Run visits them in order
 * by index and Remove can find one by binary search. While a run is under way the sorted vector
 * does not change length: Add parks entries in the pending list and Remove only nulls a pointer.
 * When the outermost run ends, Settle drops the nulled entries and merges the pending ones.
 */
#include "engine/scene/UpdateList.h"

#include <algorithm>

#include "engine/scene/Behaviour.h"

namespace engine {
namespace {
bool Before(int order, std::uint64_t sequence, int otherOrder, std::uint64_t otherSequence) {
  return order != otherOrder ? order < otherOrder : sequence < otherSequence;
}
}  // namespace

void UpdateList::Insert(const Entry& entry) {
  const auto at =
      std::upper_bound(_entries.begin(), _entries.end(), entry, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.sequence, b.order, b.sequence);
      });
  _entries.insert(at, entry);
}

void UpdateList::Add(Behaviour& behaviour, int order) {
  const Entry entry{order, behaviour._sequence, &behaviour};
  if (_running > 0)
    _pending.push_back(entry);
  else
    Insert(entry);
}

void UpdateList::Remove(const Behaviour& behaviour, int order) {
  for (auto it = _pending.begin(); it != _pending.end(); ++it) {
    if (it->behaviour == &behaviour) {
      _pending.erase(it);
      return;
    }
  }
  // The search key is order plus sequence, so the caller must pass the order given to Add.
  const auto at =
      std::lower_bound(_entries.begin(), _entries.end(), Entry{order, behaviour._sequence, nullptr},
                       [](const Entry& a, const Entry& b) {
                         return Before(a.order, a.sequence, b.order, b.sequence);
                       });
  // A second Remove during one run finds the nulled entry and returns here, so each tombstone is
  // counted once.
  if (at == _entries.end() || at->behaviour != &behaviour) return;
  if (_running > 0) {
    at->behaviour = nullptr;  // the running pass skips it; Settle removes it
    ++_tombstones;
  } else {
    _entries.erase(at);
  }
}

void UpdateList::Settle() {
  if (_tombstones > 0) {
    std::erase_if(_entries, [](const Entry& e) { return e.behaviour == nullptr; });
    _tombstones = 0;
  }
  for (const Entry& entry : _pending)
    Insert(entry);
  _pending.clear();
}

}  // namespace engine
