#pragma once

#include "Heightfield.h"
#include "MapLayout.h"
#include "engine/core/Image.h"

// The map seen from straight above: shaded relief in the map's climate, roads, buildings,
// trees and the control-point zones. The spawn map and the map views show it.
class MapPicture {
 public:
  static engine::Image Render(const Heightfield& terrain, const MapLayout& layout, int pixels);
};
