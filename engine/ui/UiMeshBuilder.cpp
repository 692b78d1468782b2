/*
 * Batches vertices and indices into a canvas's draw data. SetTexture and SetClip only remember
 * state; a command is opened by the first triangle that needs a different one, so state set
 * without triangles leaves no empty command.
 */
#include "engine/ui/UiMeshBuilder.h"

namespace engine {

void UiMeshBuilder::SetTexture(const Image* texture, const std::uint64_t* version) {
  _texture = texture;
  _version = version;
}

void UiMeshBuilder::SetClip(bool clipped, const Rect& clip) {
  _clipped = clipped;
  // A leftover rectangle would differ in Current's comparison and split an unclipped run.
  _clip = clipped ? clip : Rect{};
}

UiDrawCommand& UiMeshBuilder::Current() {
  const bool same = !_data.commands.empty() && _data.commands.back().texture == _texture &&
                    _data.commands.back().clipped == _clipped &&
                    _data.commands.back().clip == _clip;
  if (!same) {
    UiDrawCommand command;
    command.texture = _texture;
    command.clipped = _clipped;
    command.clip = _clip;
    command.textureVersion = _version ? *_version : 1;
    command.firstIndex = static_cast<std::uint32_t>(_data.indices.size());
    _data.commands.push_back(command);
    // Pushed with the command so the two lists stay in step, null entries included.
    _versionSources.push_back(_version);
  }
  return _data.commands.back();
}

std::uint32_t UiMeshBuilder::Vertex(Vector2 position, Vector2 uv, Color32 color) {
  _data.vertices.push_back({position.x, position.y, uv.x, uv.y, color});
  return static_cast<std::uint32_t>(_data.vertices.size() - 1);
}

void UiMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // Fetched before the indices are added, since a new command takes its firstIndex from the
  // current index count.
  UiDrawCommand& command = Current();
  _data.indices.push_back(a);
  _data.indices.push_back(b);
  _data.indices.push_back(c);
  command.indexCount += 3;
}

void UiMeshBuilder::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color32 color) {
  const std::uint32_t a = Vertex(min, uvMin, color);
  const std::uint32_t b = Vertex({min.x, max.y}, {uvMin.x, uvMax.y}, color);
  const std::uint32_t c = Vertex(max, uvMax, color);
  const std::uint32_t d = Vertex({max.x, min.y}, {uvMax.x, uvMin.y}, color);
  Triangle(a, b, c);
  Triangle(a, c, d);
}

}  // namespace engine
