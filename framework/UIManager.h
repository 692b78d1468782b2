#pragma once

#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "framework/GameStateID.h"
#include "framework/UIScreen.h"

namespace Velmor {

// Finds the screens at its first frame (before Bootstrap starts the game), registers them for
// injection, and from then on closes every screen when a state is left and opens the screens of
// the state that is entered. One manager per World, reached through Instance.
class UIManager : public engine::Behaviour {
  FLAGFALL_REFLECT(UIManager, engine::Behaviour)

 public:
  static UIManager* Instance(engine::World& world);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <typename T>
  void OpenScreen() {
    if (UIScreen* s = Find(typeid(T))) s->Open();
  }
  template <typename T>
  void CloseScreen() {
    if (UIScreen* s = Find(typeid(T))) s->Close();
  }
  // Throws std::out_of_range for a class with no registered screen.
  template <typename T>
  T& GetUIScreen() const {
    if (UIScreen* s = Find(typeid(T))) return static_cast<T&>(*s);
    throw std::out_of_range("no screen " + std::string(T::kReflectName));
  }
  void CloseAllScreens();
  void TryOpenScreenWithState(GameStateID id);

  // Every active screen found, plain UIScreens included.
  const std::vector<engine::Ref<UIScreen>>& Screens() const { return uiScreens; }

 private:
  void Register();
  UIScreen* Find(std::type_index type) const;
  void CloseAllScreensOnExit(GameStateID) { CloseAllScreens(); }

  // The screens of a subclass of UIScreen, one per class, in registration order.
  std::vector<std::pair<std::type_index, engine::Ref<UIScreen>>> uiScreensByType;
  std::vector<engine::Ref<UIScreen>> uiScreens;
};

}  // namespace Velmor
