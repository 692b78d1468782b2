/*
 * Passes marker requests from world objects on to the GameUIScreen in screen and keeps no record
 * of markers itself. Each call looks the display up afresh, so callers need not check for one
 * first.
 */
#include "Source/Scripts/Systems/MiniMapSystem.h"

MiniMapSystem::MarkerImages MiniMapSystem::ShowMarker(engine::GameObject& target, bool smallSize,
                                                      const std::string& text,
                                                      const GameUIScreen::Icon& icon) {
  GameUIScreen* hud = screen.get();
  // The fallback is an empty MarkerImages, so a caller has to cope with a marker that has no
  // images.
  return hud ? hud->ShowMarker(target, smallSize, text, icon) : MarkerImages{};
}

MiniMapSystem::MarkerImages MiniMapSystem::ShowMarkerCentered(engine::GameObject& target,
                                                              bool smallSize,
                                                              const GameUIScreen::Icon& icon) {
  GameUIScreen* hud = screen.get();
  return hud ? hud->ShowMarkerCentered(target, smallSize, icon) : MarkerImages{};
}

void MiniMapSystem::HideMarker(const engine::GameObject& target) {
  if (GameUIScreen* hud = screen.get()) hud->HideMarker(target);
}

void MiniMapSystem::ClearMarkers() {
  if (GameUIScreen* hud = screen.get()) hud->HideMarkers();
}
