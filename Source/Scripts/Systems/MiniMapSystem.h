#pragma once

#include <string>

#include "Source/Scripts/UI/GameUIScreen.h"
#include "framework/GameSystemWithScreen.h"

// How world objects put their markers on the display's map views.
class MiniMapSystem : public Velmor::GameSystemWithScreen<GameUIScreen> {
  FLAGFALL_REFLECT(MiniMapSystem, Velmor::GameSystemWithScreen<GameUIScreen>)

 public:
  using MarkerImages = GameUIScreen::MarkerImages;

  // Without a display, nothing is shown and the images are empty.
  MarkerImages ShowMarker(engine::GameObject& target, bool smallSize, const std::string& text,
                          const GameUIScreen::Icon& icon);
  MarkerImages ShowMarkerCentered(engine::GameObject& target, bool smallSize,
                                  const GameUIScreen::Icon& icon);
  void HideMarker(const engine::GameObject& target);
  // Every marker leaves the map views (the end of a match).
  void ClearMarkers();
};
