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
    Append(Handler{Identity(object, method), 0, &CallMember<T>, {}});
  }

  template <typename T>
  void Remove(T* object, void (T::*method)(Args...)) {
    RemoveWhere([id = Identity(object, method)](const Handler& h) { return h.identity == id; });
  }

  template <typename F>
  EventToken Add(F&& function) {
    const EventToken token{++_lastToken};
    Append(Handler{{}, token.id, nullptr, std::function<void(Args...)>(std::forward<F>(function))});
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

  // Room for `count` handlers, for an event that many listeners join and leave while it runs.
  void Reserve(std::size_t count) { Writable().reserve(count); }

  bool HasListeners() const { return _handlers && !_handlers->empty(); }
  std::size_t ListenerCount() const { return _handlers ? _handlers->size() : 0; }

  // Nothing at all happens without listeners.
  void Raise(Args... args) const {
    if (!HasListeners()) return;
    const std::shared_ptr<const List> snapshot = _handlers;
    for (const Handler& handler : *snapshot) {
      if (handler.member)
        handler.member(handler, args...);
      else
        handler.call(args...);
    }
  }

  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Dummy {
    void Method();
  };
  using IdentityBytes = std::array<unsigned char, sizeof(void*) + 2 * sizeof(void (Dummy::*)())>;

  // A member handler is called back from its identity bytes, so adding one allocates nothing
  // beyond its place in the list; a plain function is kept in `call`.
  struct Handler {
    IdentityBytes identity{};
    std::uint64_t token = 0;
    void (*member)(const Handler&, Args...) = nullptr;
    std::function<void(Args...)> call;
  };
  using List = std::vector<Handler>;
  static constexpr std::size_t kFirstCapacity = 4;

  template <typename T, typename M>
  static IdentityBytes Identity(T* object, M method) {
    static_assert(sizeof(M) <= 2 * sizeof(void(Dummy::*)()), "member pointer too large");
    IdentityBytes bytes{};
    const void* address = object;
    std::memcpy(bytes.data(), &address, sizeof(address));
    std::memcpy(bytes.data() + sizeof(address), &method, sizeof(method));
    return bytes;
  }

  template <typename T>
  static void CallMember(const Handler& handler, Args... args) {
    const void* address = nullptr;
    void (T::*method)(Args...) = nullptr;
    std::memcpy(&address, handler.identity.data(), sizeof(address));
    std::memcpy(&method, handler.identity.data() + sizeof(address), sizeof(method));
    (static_cast<T*>(const_cast<void*>(address))->*method)(args...);
  }

  // A raise in progress holds the list it walks; only then does a change need a copy, which
  // leaves that raise its snapshot. Otherwise the list is changed where it is. A new list has
  // room for a few handlers and a copy keeps the room of the original, so that the usual
  // subscribing and unsubscribing of a running game does not grow them.
  List& Writable() {
    if (!_handlers) {
      _handlers = std::make_shared<List>();
      _handlers->reserve(kFirstCapacity);
    } else if (_handlers.use_count() > 1) {
      auto copy = std::make_shared<List>();
      copy->reserve(_handlers->capacity());
      copy->assign(_handlers->begin(), _handlers->end());
      _handlers = std::move(copy);
    }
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
