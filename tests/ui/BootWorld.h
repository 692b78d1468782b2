#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Source/Scripts/AdsSettings.h"
#include "Source/Scripts/BattlefieldTypes.h"
#include "Source/Scripts/MatchTypes.h"
#include "engine/ads/AdsModule.h"
#include "engine/animation/AnimationModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Json.h"
#include "engine/core/JsonFile.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputModule.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/network/NetworkModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "framework/Bootstrap.h"
#include "framework/FrameworkTypes.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"
#include "support/GameModules.h"
#include "support/TempDir.h"

// The first component of that type in a scene file's object or below it, depth first; null if
// none. For the edits of a copy of the boot scene.
inline engine::Json* FindComponent(engine::Json& object, const std::string& type) {
  if (object.contains("components"))
    for (engine::Json& component : object["components"])
      if (component["type"] == type) return &component;
  if (object.contains("children"))
    for (engine::Json& child : object["children"])
      if (engine::Json* found = FindComponent(child, type)) return found;
  return nullptr;
}

// The real boot scene (or an edited copy of it) and maps, headless, with every module the game
// installs; controls are pressed by their object names through the UI event system, at their
// centres, as a finger would.
struct BootWorld {
  using Edit = std::function<void(engine::Json&)>;

  TempDir data;
  std::unique_ptr<engine::World> world;
  // Everything logged from the start.
  std::unique_ptr<engine::LogCapture> log;

  using Prepare = std::function<void(engine::World&)>;

  // `storedProfile`, when given, is what an earlier run left under "saveKey"; `prepare` runs
  // just before the scene loads (a setting given as the command line would).
  explicit BootWorld(const std::string& storedProfile = "", const Edit& edit = {},
                     const engine::AdsOptions& ads = {}, const Prepare& prepare = {},
                     const engine::RenderingOptions& rendering = {}) {
    engine::World::Options options;
    options.assetsDir = FLAGFALL_ASSETS_DIR;
    options.dataDir = data.path();
    options.consoleLog = false;
    options.seed = 5;
    world = std::make_unique<engine::World>(options);
    engine::World& w = *world;
    log = std::make_unique<engine::LogCapture>(w.log());
    engine::InstallInput(w, {.devices = false});
    engine::InstallPhysics(w);
    engine::InstallRendering(w, rendering);
    engine::InstallTerrain(w);
    engine::InstallNavigation(w);
    engine::InstallUi(w);
    engine::InstallAudio(w, {.silent = true});
    engine::InstallAnimation(w);
    engine::InstallNetwork(w);
    engine::InstallAds(w, ads);
    w.assets().OverrideSetting(AdsSettings::kAsset, "GLOBAL_SITE_LINK", kNoAdsSite);
    Velmor::RegisterFrameworkTypes(w);
    RegisterBattlefieldTypes(w);
    RegisterMatchTypes(w);
    if (!storedProfile.empty()) w.prefs().SetString("saveKey", storedProfile);
    if (prepare) prepare(w);
    if (edit) {
      engine::Json scene = engine::JsonFile::Read(std::filesystem::path(FLAGFALL_ASSETS_DIR) /
                                                  "scenes/boot.scene.json");
      edit(scene);
      const std::filesystem::path copy = data.path() / "boot.scene.json";
      std::ofstream(copy) << scene.dump(1);
      w.LoadSceneNow(copy.string());
    } else {
      w.LoadSceneNow(0);
    }
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      world->Frame(1.0f / 60.0f);
  }

  Velmor::Bootstrap& bootstrap() { return Velmor::Bootstrap::Require(*world); }
  Velmor::GameStateID state() { return bootstrap().GetCurrentGamestateID(); }
  Velmor::GameData& game() { return *bootstrap().GameData(); }
  Velmor::PlayerData& player() { return *bootstrap().PlayerData(); }

  // Runs frames until the state is entered; false if it never is.
  bool RunUntil(Velmor::GameStateID wanted, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && state() != wanted; ++i)
      Frames(1);
    return state() == wanted;
  }

  // The object of that name under the framework root, active or not; null if none.
  engine::GameObject* Find(const std::string& name) {
    return FindUnder(bootstrap().transform(), name);
  }
  template <typename T>
  T& Get(const std::string& name) {
    engine::GameObject* object = Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    T* component = object->GetComponent<T>();
    if (!component) throw std::runtime_error(name + " has no such component");
    return *component;
  }

  // A press and release at the centre of the named control, then one frame.
  void Press(const std::string& name) {
    Click(name);
    Frames(1);
  }
  // The same without the frame: the control has handled it at once.
  void Click(const std::string& name) {
    auto& ui = *world->GetSubsystem<engine::UiSystem>();
    ui.RefreshAll();  // lays the canvases out
    const engine::Rect r = Get<engine::RectTransform>(name).screenRect();
    ASSERT_GT(r.width, 0) << name << " is not laid out";
    const engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto& events = *world->GetSubsystem<engine::EventSystem>();
    events.InjectPointer(0, centre, true);
    events.InjectPointer(0, centre, false);
  }

  // The record stored under "saveKey", as read back from the key-value store.
  engine::Json Stored() {
    return engine::Json::parse(world->prefs().GetString("saveKey").value_or("{}"));
  }

 private:
  static engine::GameObject* FindUnder(engine::Transform& parent, const std::string& name) {
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      engine::Transform& child = parent.GetChild(i);
      if (child.gameObject().name() == name) return &child.gameObject();
      if (engine::GameObject* found = FindUnder(child, name)) return found;
    }
    return nullptr;
  }
};
