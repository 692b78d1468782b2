/*
 * Asks the marker system for one image per map view and keeps the references for tinting. Enabling
 * does this at once unless the marker is an enemy's, which needs an explicit Show; disabling hides
 * either kind.
 */
#include "Source/Scripts/UI/MiniMapMarker.h"

#include "Source/Scripts/Systems/MiniMapSystem.h"
#include "engine/scene/World.h"
#include "framework/Bootstrap.h"

MiniMapSystem* MiniMapMarker::System() const {
  // A scene run without the game's display (a map preview, a test field) shows no markers.
  const Velmor::Bootstrap* bootstrap = Velmor::Bootstrap::Instance(world());
  return bootstrap ? bootstrap->FindSystem<MiniMapSystem>() : nullptr;
}

void MiniMapMarker::OnEnable() {
  if (_isEnemy) return;
  Show();
  // The tint follows Show because it works on the images Show has just stored.
  UpdateColor(_color);
}

void MiniMapMarker::Show() {
  MiniMapSystem* system = System();
  if (!system) return;
  _markers = _centered ? system->ShowMarkerCentered(gameObject(), _smallSize, _icon.shared())
                       : system->ShowMarker(gameObject(), _smallSize, _text, _icon.shared());
}

void MiniMapMarker::UpdateColor(const engine::Color& color) {
  for (const auto& ref : _markers)
    if (engine::UiImage* image = ref.get()) image->SetColor(color);
}

// Hiding goes by object, not by image, and leaves _markers as it was; UpdateColor therefore checks
// each reference before using it.
void MiniMapMarker::Hide() {
  if (MiniMapSystem* system = System()) system->HideMarker(gameObject());
}

void MiniMapMarker::OnDisable() {
  Hide();
}
