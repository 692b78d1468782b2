#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A token that names one handler added by function; keep it to remove that handler.
struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

// Multicast event. Handlers are added and removed by identity: an object with one of its
// member functions, or the token returned for a plain function. Raising walks a snapshot of the
// handler list, so handlers may add or remove handlers (even themselves) while it runs; a
// handler removed during a raise still hears that raise, as with the common engines' delegates.
// Adding the same handler twice makes it run twice; removing takes off the last one added.
template <typename... Args>
class Event {
 public:
  template <typename T>
  void Add(T* object, void (T::*method)(Args...)) {
    Append(Handler{Identity(object, method), 0,
                   [object, method](Args... args) { (object->*method)(args...); }});
  }

  template <typename T>
  void Remove(T* object, void (T::*method)(Args...)) {
    RemoveWhere([id = Identity(object, method)](const Handler& h) { return h.identity == id; });
  }

  template <typename F>
  EventToken Add(F&& function) {
    const EventToken token{++_lastToken};
    Append(Handler{{}, token.id, std::function<void(Args...)>(std::forward<F>(function))});
    return token;
  }

  void Remove(EventToken token) {
    if (token) RemoveWhere([token](const Handler& h) { return h.token == token.id; });
  }

  void Clear() {
    if (_handlers && _handlers.use_count() == 1)
      _handlers->clear();  // keeps the storage for the next handlers
    else
      _handlers.reset();
  }

  bool HasListeners() const { return _handlers && !_handlers->empty(); }
  std::size_t ListenerCount() const { return _handlers ? _handlers->size() : 0; }

  // Nothing at all happens without listeners.
  void Raise(Args... args) const {
    if (!HasListeners()) return;
    const std::shared_ptr<const List> snapshot = _handlers;
    for (const Handler& handler : *snapshot)
      handler.call(args...);
  }

  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Dummy {
    void Method();
  };
  using IdentityBytes = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void (Dummy::*)())>;

  struct Handler {
    IdentityBytes identity{};
    std::uint64_t token = 0;
    std::function<void(Args...)> call;
  };
  using List = std::vector<Handler>;

  template <typename T, typename M>
  static IdentityBytes Identity(T* object, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void(Dummy::*)()), "member pointer too large");
    IdentityBytes bytes{};
    const void* address = object;
    std::memcpy(bytes.data(), &address, sizeof(address));
    std::memcpy(bytes.data() + sizeof(address), &method, sizeof(method));
    return bytes;
  }

  // A raise in progress holds the list it walks; only then does a change need a copy, which
  // leaves that raise its snapshot. Otherwise the list is changed where it is.
  List& Writable() {
    if (!_handlers)
      _handlers = std::make_shared<List>();
    else if (_handlers.use_count() > 1)
      _handlers = std::make_shared<List>(*_handlers);
    return *_handlers;
  }

  void Append(Handler handler) { Writable().push_back(std::move(handler)); }

  template <typename Pred>
  void RemoveWhere(Pred pred) {
    if (!_handlers) return;
    for (auto i = _handlers->size(); i-- > 0;) {
      if (pred((*_handlers)[i])) {
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  std::shared_ptr<List> _handlers;
  std::uint64_t _lastToken = 0;
};

}  // namespace engine
