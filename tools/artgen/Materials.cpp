// The few shared materials: most art is vertex-coloured and drawn with one lit white material,
// so a whole map batches into few draws on a phone.
#include "ContentParts.h"
#include "ContentWriter.h"

namespace engine {

void BuildMaterials(ContentWriter& out) {
  out.Material("vertex", Color::white());
  out.Material("vertex_metal", Color::white(), 0.35f);
  out.Material("flag_blue", {0.16f, 0.34f, 0.86f, 1});
  out.Material("flag_red", {0.86f, 0.16f, 0.12f, 1});
  out.Material("flag_white", {0.94f, 0.94f, 0.92f, 1});
  out.Material("glass", {0.55f, 0.72f, 0.82f, 0.45f}, 0.8f, Color{0, 0, 0, 0}, true);
  out.Material("scope_lens", {0.1f, 0.16f, 0.24f, 1}, 0.9f);
  out.Material("muzzle_flash", {1, 0.85f, 0.4f, 1}, 0, {1, 0.7f, 0.25f, 1});
  out.Material("fire", {1, 0.55f, 0.15f, 1}, 0, {0.9f, 0.4f, 0.1f, 1});
  out.Material("blood_decal", {0.45f, 0.03f, 0.03f, 0.85f}, 0.2f, Color{0, 0, 0, 0}, true);
  out.Material("scorch_decal", {0.05f, 0.05f, 0.05f, 0.7f}, 0, Color{0, 0, 0, 0}, true);
}

}  // namespace engine
