#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers and which pairs of layers collide, from "layers.json".
class Layers {
 public:
  static constexpr int kCount = 32;

  Layers();
  // Throws LoadError naming the file when it is unreadable or malformed.
  void Load(const std::filesystem::path& file);

  int NameToLayer(std::string_view name) const;  // -1 if no layer has that name
  const std::string& LayerToName(int layer) const;
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;
  bool Collides(int a, int b) const { return _collides[a][b]; }
  void SetCollides(int a, int b, bool collides);

 private:
  std::array<std::string, kCount> _names;
  std::array<std::bitset<kCount>, kCount> _collides;
};

}  // namespace engine
