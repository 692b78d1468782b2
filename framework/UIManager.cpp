/*
 * Keeps two lists of screens: one of every screen found, which state changes close and open, and
 * one keyed by class for lookups and injection. Register fills both before hooking Bootstrap's
 * state events, and OnDestroy unhooks them. Screens are held as Refs, so one destroyed later is
 * skipped.
 */
#include "framework/UIManager.h"

#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/ConfigurationError.h"
#include "framework/SingletonRegistry.h"

namespace Velmor {

UIManager* UIManager::Instance(engine::World& world) {
  return SingletonRegistry::Of(world).Find<UIManager>();
}

void UIManager::Awake() {
  SingletonRegistry::Of(world()).Set(this);
}

void UIManager::Start() {
  try {
    Register();
  } catch (const ConfigurationError& e) {
    // As with the rest of start-up: a scene the game cannot use ends the run.
    throw ConfigurationError("Screen manager not started: " + std::string(e.what()));
  }
}

void UIManager::Register() {
  uiScreens.clear();
  uiScreensByType.clear();
  for (UIScreen* s : world().FindObjectsOfType<UIScreen>()) {
    uiScreens.emplace_back(s);
    const std::type_index type(typeid(*s));
    // A plain UIScreen has no class of its own to be found by, so several may exist; they still
    // open and close with states.
    if (type == std::type_index(typeid(UIScreen))) continue;
    if (Find(type)) throw ConfigurationError("two screens of class " + std::string(s->type().name));
    uiScreensByType.emplace_back(type, s);
  }
  // Reached only after the whole scan, so a duplicate class throws before anything is injected or
  // subscribed.
  Bootstrap& b = Bootstrap::Require(world());
  for (const auto& [type, s] : uiScreensByType) {
    b.itemsToInject.push_back(InjectionItem::Of(*s));
    s->Subscribe();
  }
  b.StateEnterEvent.Add(this, &UIManager::TryOpenScreenWithState);
  b.StateExitEvent.Add(this, &UIManager::CloseAllScreensOnExit);
  CloseAllScreens();
}

void UIManager::OnDestroy() {
  SingletonRegistry::Of(world()).Clear(this);
  if (Bootstrap* b = Bootstrap::Instance(world())) {
    b->StateEnterEvent.Remove(this, &UIManager::TryOpenScreenWithState);
    b->StateExitEvent.Remove(this, &UIManager::CloseAllScreensOnExit);
  }
}

void UIManager::CloseAllScreens() {
  for (const auto& s : uiScreens)
    if (s) s->Close();
}

void UIManager::TryOpenScreenWithState(GameStateID id) {
  for (const auto& s : uiScreens)
    if (s) s->TryOpenWithState(id);
}

// Compares exact classes, so asking for a base class does not find a screen derived from it.
UIScreen* UIManager::Find(std::type_index type) const {
  for (const auto& [t, s] : uiScreensByType)
    if (t == type) return s.get();
  return nullptr;
}

}  // namespace Velmor
