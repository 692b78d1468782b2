#pragma once

#include <vector>

#include "engine/math/Vector2.h"

// Terrain heights in metres on a square grid over [0, size] x [0, size] of world x and z.
class Heightfield {
 public:
  Heightfield(int samples, float size)
      : _samples(samples), _size(size), _h(std::size_t(samples) * samples) {}

  int samples() const { return _samples; }
  float size() const { return _size; }
  float spacing() const { return _size / float(_samples - 1); }
  float& at(int x, int z) { return _h[std::size_t(z) * _samples + x]; }
  float at(int x, int z) const { return _h[std::size_t(z) * _samples + x]; }
  // The surface height at world (x, z), clamped to the grid.
  float Sample(float x, float z) const;
  // Steepest slope in degrees around world (x, z), over one grid cell.
  float Slope(float x, float z) const;
  float MaxHeight() const;

 private:
  int _samples;
  float _size;
  std::vector<float> _h;
};
