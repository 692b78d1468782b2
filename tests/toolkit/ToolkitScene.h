#pragma once

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/GameAssetsWorld.h"
#include "support/GameModules.h"

// A scene of the toolkit (the gallery, or a small one a test writes) headless over the game's
// assets, with everything logged from the start; `before` runs on the world before the scene
// loads (a stored record, a changed setting).
struct ToolkitScene : GameAssetsWorld {
  std::unique_ptr<engine::LogCapture> log;

  explicit ToolkitScene(const std::string& scene = "scenes/toolkit.scene.json",
                        const std::function<void(engine::World&)>& before = {}) {
    engine::World& w = *world;
    log = std::make_unique<engine::LogCapture>(w.log());
    InstallGameModules(w);
    if (before) before(w);
    w.LoadSceneNow(scene);
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world->Frame(1.0f / 60.0f);
  }

  engine::GameObject& Find(const std::string& name) {
    for (engine::Transform* t : world->FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject().name() == name) return t->gameObject();
    throw std::runtime_error("no object " + name);
  }
  template <typename T>
  T& Get(const std::string& name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error(name + " has no such component");
    return *component;
  }

  // A press and release at the centre of the named control, then a frame.
  void Press(const std::string& name) {
    world->GetSubsystem<engine::UiSystem>()->RefreshAll();
    const engine::Vector2 at = Get<engine::RectTransform>(name).screenRect().center();
    auto& events = *world->GetSubsystem<engine::EventSystem>();
    events.InjectPointer(0, at, true);
    events.InjectPointer(0, at, false);
    Frames(1);
  }
};
