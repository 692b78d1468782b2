#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawData.h"

namespace engine {

// Appends triangles to a canvas's draw data, starting a new command only when the texture
// changes, so neighbouring graphics of one texture draw together.
class UiMeshBuilder {
 public:
  UiMeshBuilder(UiDrawData& data, std::vector<const std::uint64_t*>& versionSources)
      : _data(data), _versionSources(versionSources) {}

  // `version` points at the texture's live version counter (null: never changes).
  void SetTexture(const Image* texture, const std::uint64_t* version);
  // The clip of the graphics that follow (none when `clipped` is false).
  void SetClip(bool clipped, const Rect& clip);
  // Adds a vertex and returns its index within the draw data.
  std::uint32_t Vertex(Vector2 position, Vector2 uv, Color32 color);
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // An axis-aligned quad; uvMin is at the bottom-left corner, uvMax at the top-right.
  void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color);

 private:
  UiDrawCommand& Current();

  UiDrawData& _data;
  std::vector<const std::uint64_t*>& _versionSources;
  const Image* _texture = nullptr;
  const std::uint64_t* _version = nullptr;
  bool _clipped = false;
  Rect _clip;
};

}  // namespace engine
