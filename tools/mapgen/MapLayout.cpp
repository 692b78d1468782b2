/*
 * Writes a finished layout as JSON through two helpers: Vec turns a vector into a three-number
 * array, and Places turns a list of placements into objects, leaving out a zero size and a zero
 * variant. ToJson combines their results with values from the recipe and writes owners and sides
 * as words. The recipe's seed, build index and scenery counts don't appear in the result.
 */
#include "MapLayout.h"

using engine::Json;

namespace {

Json Vec(const engine::Vector3& v) {
  return Json::array({v.x, v.y, v.z});
}

Json Places(const std::vector<Placement>& items) {
  Json out = Json::array();
  for (const auto& p : items) {
    Json j = {{"position", Vec(p.position)}, {"yaw", p.yaw}};
    // Spawns, barrels, gas tanks and ammunition boxes have a zero size in generated layouts, so
    // they get no size key.
    if (p.size.sqrMagnitude() > 0) j["size"] = Vec(p.size);
    if (p.variant) j["variant"] = p.variant;
    out.push_back(std::move(j));
  }
  return out;
}

}  // namespace

Json MapLayout::ToJson() const {
  Json pointList = Json::array();
  for (const auto& p : this->points)
    pointList.push_back({{"letter", std::string(1, p.letter)},
                         {"id", p.id},
                         {"center", Vec(p.center)},
                         {"radius", p.radius},
                         {"owner", p.owner == 1   ? "Blue"
                                   : p.owner == 2 ? "Red"
                                                  : "White"},
                         {"spawns", Places(p.spawns)}});
  // A vehicle's size and variant aren't written; the generator leaves them at zero.
  Json vehicleSpots = Json::array();
  for (const auto& v : vehicles)
    vehicleSpots.push_back({{"kind", v.kind},
                            {"side", v.blue ? "Blue" : "Red"},
                            {"position", Vec(v.place.position)},
                            {"yaw", v.place.yaw}});
  return {{"name", recipe.name},
          {"size", recipe.size},
          {"heightScale", recipe.heightScale},
          {"snowy", recipe.snowy},
          {"controlPoints", pointList},
          {"vehicles", vehicleSpots},
          {"ammoBoxes", Places(ammoBoxes)},
          {"barrels", Places(barrels)},
          {"gasTanks", Places(gasTanks)},
          {"buildings", Places(buildings)},
          {"smallBuildings", Places(smallBuildings)},
          {"props", Places(props)},
          {"trees", Places(trees)},
          {"rocks", Places(rocks)},
          {"bounds", {{"bottomLeft", Vec(boundsBottomLeft)}, {"topRight", Vec(boundsTopRight)}}},
          {"previewCamera", {{"position", Vec(previewPosition)}, {"euler", Vec(previewEuler)}}}};
}
