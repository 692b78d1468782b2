/*
 * Carries the user's graphics settings into the running map. Subscribe sets the frame pacing once,
 * registers the handler and calls it straight away, so that the current settings apply without
 * waiting for a change. Unsubscribe drops the handler together with the shared GameData.
 */
#include "Source/Scripts/Game/Optimization.h"

#include "engine/rendering/Renderer.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"
#include "framework/GameData.h"
#include "framework/PlayerData.h"

void Optimization::Subscribe(engine::World& world, std::shared_ptr<Velmor::GameData> game) {
  // Leaves any earlier GameData first, so that a repeated call does not register the handler
  // twice.
  Unsubscribe();
  _world = &world;
  _game = std::move(game);
  if (auto* renderer = world.GetSubsystem<engine::Renderer>()) {
    // The whole record is read, changed and written back, which keeps the quality fields not
    // touched here.
    engine::QualitySettings quality = renderer->quality();
    quality.vSyncCount = 0;
    quality.targetFrameRate = 60;
    renderer->SetQuality(quality);
  }
  _game->OnSettingsChanged.Add(this, &Optimization::OnSettingsChanged);
  OnSettingsChanged();
}

void Optimization::Unsubscribe() {
  if (_game) _game->OnSettingsChanged.Remove(this, &Optimization::OnSettingsChanged);
  _game.reset();
}

void Optimization::OnSettingsChanged() {
  const Velmor::Bootstrap* bootstrap = _world ? Velmor::Bootstrap::Instance(*_world) : nullptr;
  if (!bootstrap || !bootstrap->PlayerData()) return;
  const Velmor::GameSettings& settings = bootstrap->PlayerData()->GameSettings;
  if (auto* renderer = _world->GetSubsystem<engine::Renderer>()) {
    engine::QualitySettings quality = renderer->quality();
    quality.renderScale = settings.GraphicQuality;
    quality.hdr = settings.HDR;
    renderer->SetQuality(quality);
  }
  if (engine::Terrain* terrain = _terrain.get()) {
    terrain->SetDetailObjectDistance(static_cast<float>(settings.RenderDistance));
    terrain->SetBasemapDistance(static_cast<float>(settings.RenderDistance));
  }
  // Only objects whose own active flag differs are switched; dead references are skipped.
  for (const auto& ref : _environment)
    if (engine::GameObject* object = ref.get();
        object && object->activeSelf() != settings.SmallBuildings)
      object->SetActive(settings.SmallBuildings);
}
