#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "framework/LogExtensions.h"

namespace Velmor {

// A plain state machine over keyed states. Keys need a ToString found by argument-dependent
// lookup, for the change message.
template <typename TKey, typename TState>
class FSMProcessor {
 public:
  const TKey& CurrentStateKey() const { return _currentStateKey; }
  // Null until the first change.
  const std::shared_ptr<TState>& CurrentState() const { return _currentState; }

  engine::Event<TKey> OnStateEnter;
  engine::Event<TKey> OnStateExit;

  // A second add of a key is ignored: the first state stays.
  void AddState(TKey key, std::shared_ptr<TState> state) {
    if (_states.contains(key)) return;
    _states.emplace(key, std::move(state));
    _order.push_back(key);
  }

  bool HasState(TKey key) const { return _states.contains(key); }

  // Throws std::out_of_range for a key that was never added.
  const std::shared_ptr<TState>& GetState(TKey key) const {
    const auto it = _states.find(key);
    if (it == _states.end())
      throw std::out_of_range(fmt::format("no state {} in the state machine", ToString(key)));
    return it->second;
  }

  // In the order they were added.
  std::vector<std::shared_ptr<TState>> GetAllStates() const {
    std::vector<std::shared_ptr<TState>> all;
    all.reserve(_order.size());
    for (const TKey& key : _order)
      all.push_back(_states.at(key));
    return all;
  }

  void ChangeState(TKey key) {
    const std::shared_ptr<TState>& next = GetState(key);  // fail before anything has changed
    if (_currentState) OnStateExit.Raise(_currentStateKey);
    Extensions::LogExtensions::Log(
        fmt::format("State changed to <color=orange>{}</color>", ToString(key)));
    _currentState = next;
    _currentStateKey = key;
    OnStateEnter.Raise(key);
  }

 private:
  TKey _currentStateKey{};
  std::shared_ptr<TState> _currentState;
  std::map<TKey, std::shared_ptr<TState>> _states;
  std::vector<TKey> _order;
};

}  // namespace Velmor
