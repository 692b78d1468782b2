/*
 * Turns simple solids into flat-shaded triangle lists and writes them as JSON. Each shape method
 * works out corner points and a rough outward direction, then passes polygons to Face. Face alone
 * applies the current turn, finds the normal, settles the winding and appends to the arrays.
 * Vertices, normals and colours stay parallel, one entry each per corner, and the triangles index
 * into them, so shapes simply accumulate until ToJson.
 */
#include "MeshBuilder.h"

#include <cmath>
#include <numbers>

#include "ContentWriter.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Places `along` on the chosen axis and a, b on the other two in x, y, z order. Any axis other
// than 0 or 1 is treated as z.
Vector3 OnAxis(int axis, float along, float a, float b) {
  if (axis == 0) return {along, a, b};
  if (axis == 1) return {a, along, b};
  return {a, b, along};
}

// A tiny integer hash so rocks look the same on every run and every platform.
float Jitter(std::uint32_t seed, std::uint32_t i) {
  // Unsigned arithmetic wraps, which keeps the result the same everywhere. The + 1 stops seed 0
  // with index 0 from staying at zero through the mixing. The low 16 bits are then mapped onto -1
  // to 1.
  std::uint32_t x = seed * 747796405u + i * 2891336453u + 1u;
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  return float(x & 0xffffu) / 65535.0f * 2 - 1;
}

}  // namespace

// Replaces the previous turn instead of adding to it.
MeshBuilder& MeshBuilder::Turn(const Vector3& pivot, const Vector3& eulerDegrees) {
  _pivot = pivot;
  _turn = Quaternion::Euler(eulerDegrees);
  return *this;
}

MeshBuilder& MeshBuilder::Straight() {
  return Turn(Vector3::zero(), Vector3::zero());
}

// Expects at least three corners of a flat, convex polygon in order round its edge, since it is
// cut into a fan from the first. `shapeOutward` needs only to point to the correct side; its
// length does not matter.
void MeshBuilder::Face(const std::vector<Vector3>& shape, const Vector3& shapeOutward,
                       Color32 color) {
  std::vector<Vector3> corners;
  for (const auto& c : shape)
    corners.push_back(_pivot + _turn * (c - _pivot));
  const Vector3 outward = _turn * shapeOutward;
  // The first three corners alone decide the normal. If they coincide or lie in a line the face is
  // dropped before anything is appended, as happens to the top of a Tapered block with topX = 0.
  Vector3 n = Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]);
  if (n.sqrMagnitude() < 1e-12f) return;
  n.Normalize();
  // The engine draws faces that wind clockwise seen from the front; flip the fan to match.
  const bool flip = Vector3::Dot(n, outward) < 0;
  if (flip) n = n * -1.0f;
  const auto base = static_cast<std::uint32_t>(_vertices.size());
  for (const auto& c : corners) {
    _vertices.push_back(c);
    _normals.push_back(n);
    _colors.push_back(color);
  }
  // For a quad with base 8 this gives 8, 9, 10 and 8, 10, 11, or when flipped 8, 10, 9 and 8, 11,
  // 10.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    if (flip)
      _triangles.insert(_triangles.end(), {base, base + i + 1, base + i});
    else
      _triangles.insert(_triangles.end(), {base, base + i, base + i + 1});
  }
}

MeshBuilder& MeshBuilder::Box(const Vector3& center, const Vector3& size, Color32 color) {
  return Tapered(center, size, size.x, size.z, color);
}

MeshBuilder& MeshBuilder::Tapered(const Vector3& center, const Vector3& size, float topX,
                                  float topZ, Color32 color) {
  const float bx = size.x / 2, bz = size.z / 2, tx = topX / 2, tz = topZ / 2, h = size.y / 2;
  const Vector3 c = center;
  const Vector3 b0 = c + Vector3{-bx, -h, -bz}, b1 = c + Vector3{bx, -h, -bz},
                b2 = c + Vector3{bx, -h, bz}, b3 = c + Vector3{-bx, -h, bz};
  const Vector3 t0 = c + Vector3{-tx, h, -tz}, t1 = c + Vector3{tx, h, -tz},
                t2 = c + Vector3{tx, h, tz}, t3 = c + Vector3{-tx, h, tz};
  Face({b0, b1, b2, b3}, Vector3::down(), color);
  Face({t0, t1, t2, t3}, Vector3::up(), color);
  Face({b0, b1, t1, t0}, Vector3::back(), color);
  Face({b3, b2, t2, t3}, Vector3::forward(), color);
  Face({b0, b3, t3, t0}, Vector3::left(), color);
  Face({b1, b2, t2, t1}, Vector3::right(), color);
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const Vector3& center, float radius, float length, int sides,
                                   int axis, Color32 color) {
  std::vector<Vector3> lo, hi;
  for (int s = 0; s < sides; ++s) {
    // The half step turns flat sides towards the axes: four sides put corners at 45, 135, 225 and
    // 315 degrees.
    const float a = 2 * kPi * (s + 0.5f) / sides;
    lo.push_back(center + OnAxis(axis, -length / 2, radius * std::cos(a), radius * std::sin(a)));
    hi.push_back(center + OnAxis(axis, length / 2, radius * std::cos(a), radius * std::sin(a)));
  }
  const Vector3 along = OnAxis(axis, 1, 0, 0);
  Face(lo, along * -1.0f, color);
  Face(hi, along, color);
  for (int s = 0; s < sides; ++s) {
    const int t = (s + 1) % sides;
    // Removing the part along the axis leaves a purely radial direction for the side.
    const Vector3 mid = (lo[s] + lo[t] + hi[s] + hi[t]) * 0.25f - center;
    Face({lo[s], lo[t], hi[t], hi[s]}, mid - along * Vector3::Dot(mid, along), color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cone(const Vector3& base, float radius, float height, int sides,
                               Color32 color) {
  std::vector<Vector3> ring;
  for (int s = 0; s < sides; ++s) {
    const float a = 2 * kPi * (s + 0.5f) / sides;
    ring.push_back(base + Vector3{radius * std::cos(a), 0, radius * std::sin(a)});
  }
  Face(ring, Vector3::down(), color);
  const Vector3 tip = base + Vector3{0, height, 0};
  for (int s = 0; s < sides; ++s) {
    const int t = (s + 1) % sides;
    const Vector3 out = (ring[s] + ring[t]) * 0.5f - base;
    // The upward part follows the slope: radius 1 and height 2 add 0.5. `height` is a divisor, so
    // it must not be 0.
    Face({ring[s], ring[t], tip}, out + Vector3{0, radius * radius / height, 0}, color);
  }
  return *this;
}

MeshBuilder& MeshBuilder::Ball(const Vector3& center, const Vector3& radii, int rings, int segments,
                               Color32 color, float roughness, std::uint32_t seed) {
  std::vector<Vector3> p;
  for (int r = 0; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // v climbs from the bottom pole to the top one, and odd rings shift by half a segment to
      // stagger the facets.
      const float v = kPi * r / rings, u = 2 * kPi * (s + 0.5f * (r % 2)) / segments;
      const bool pole = r == 0 || r == rings;
      // All copies of a pole share one jitter index, so they stay together at a single point.
      const float k =
          1 + roughness * Jitter(seed, pole ? std::uint32_t(r) : std::uint32_t(r * segments + s));
      p.push_back(center + Vector3{radii.x * std::sin(v) * std::cos(u) * k,
                                   -radii.y * std::cos(v) * k,
                                   radii.z * std::sin(v) * std::sin(u) * k});
    }
  auto at = [&](int r, int s) { return p[std::size_t(r) * segments + (s % segments)]; };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
      // On the lowest band a and b are both the pole, and on the highest c and d are, so the
      // triangle that would collapse is skipped.
      if (r > 0) Face({a, b, c}, (a + b + c) * (1.0f / 3) - center, color);
      if (r < rings - 1) Face({b, d, c}, (b + d + c) * (1.0f / 3) - center, color);
    }
  return *this;
}

MeshBuilder& MeshBuilder::Panel(const Vector3& center, float width, float height, Color32 color) {
  const float w = width / 2, h = height / 2;
  const std::vector<Vector3> q{center + Vector3{-w, -h, 0}, center + Vector3{w, -h, 0},
                               center + Vector3{w, h, 0}, center + Vector3{-w, h, 0}};
  // Two faces with separate vertices give each side its own normal.
  Face(q, Vector3::back(), color);
  Face(q, Vector3::forward(), color);
  return *this;
}

Json MeshBuilder::ToJson() const {
  Json vertices = Json::array(), normals = Json::array(), colors = Json::array();
  for (const auto& v : _vertices)
    vertices.push_back(ContentWriter::Vec(v));
  for (const auto& n : _normals)
    normals.push_back(ContentWriter::Vec(n));
  // Alpha is not written, so a colour's transparency is lost here.
  for (const auto& c : _colors)
    colors.push_back({c.r, c.g, c.b});
  Json j;
  j["vertices"] = std::move(vertices);
  j["normals"] = std::move(normals);
  j["colors"] = std::move(colors);
  j["triangles"] = _triangles;
  return j;
}

}  // namespace engine
