/*
 * Keeps the layer names and a symmetric table of which layers collide. A layer's number is its
 * index in the name list and also its bit in a mask. Load replaces both names and table, and reads
 * the names first because the ignored pairs are looked up by name.
 */
#include "engine/scene/Layers.h"

#include "engine/core/JsonFile.h"
#include "engine/core/LoadError.h"

namespace engine {

// Slots without a name here stay empty, and every pair collides until told otherwise.
Layers::Layers() {
  _names[0] = "Default";
  _names[1] = "TransparentFX";
  _names[2] = "Ignore Raycast";
  _names[4] = "Water";
  _names[5] = "UI";
  for (auto& row : _collides)
    row.set();
}

void Layers::Load(const std::filesystem::path& file) {
  const std::string where = file.string();
  const Json json = JsonFile::Read(file);
  const auto names = json.find("layers");
  if (names == json.end() || !names->is_array() || names->size() > kCount)
    throw LoadError(where + ": \"layers\" must be an array of at most 32 names");
  // Clears the built-in names too, so slots past the end of the file's list are unnamed.
  _names = {};
  for (std::size_t i = 0; i < names->size(); ++i) {
    if (!(*names)[i].is_string())
      throw LoadError(where + ": layer " + std::to_string(i) + " is not a string");
    _names[i] = (*names)[i].get<std::string>();
  }
  // Starts again from "everything collides", so pairs ignored by an earlier load do not linger.
  for (auto& row : _collides)
    row.set();
  if (const auto ignore = json.find("ignoreCollisions"); ignore != json.end()) {
    if (!ignore->is_array())
      throw LoadError(where + ": \"ignoreCollisions\" must be an array of pairs");
    for (const auto& pair : *ignore) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw LoadError(where + ": each ignored pair must be two layer names");
      const int a = NameToLayer(pair[0].get<std::string>());
      const int b = NameToLayer(pair[1].get<std::string>());
      if (a < 0 || b < 0) throw LoadError(where + ": unknown layer in ignored pair " + pair.dump());
      SetCollides(a, b, false);
    }
  }
}

int Layers::NameToLayer(std::string_view name) const {
  // Unused slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (_names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? _names[static_cast<std::size_t>(layer)] : none;
}

// Unknown names add no bit. With the default names, "Default" and "Water" give 1 + 16 = 17.
std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (auto name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

// Writes both halves of the table, so the order of arguments to Collides does not matter. Both
// layers must be in 0..31, as no check is made here.
void Layers::SetCollides(int a, int b, bool collides) {
  _collides[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] = collides;
  _collides[static_cast<std::size_t>(b)][static_cast<std::size_t>(a)] = collides;
}

}  // namespace engine
