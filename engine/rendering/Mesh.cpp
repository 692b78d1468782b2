/*
 * Creates meshes from built-in primitives, generated height fields or arrays given in JSON. The
 * generators append through Builder, which also settles the winding; Load tries "primitive", then
 * "heightfield", then raw arrays. Only raw arrays go through Validate, because the generators
 * produce matching arrays themselves. Each of these routes ends in MarkChanged, and code that
 * edits the public arrays later has to call it too, or the bounds and version go stale.
 */
#include "engine/rendering/Mesh.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/LoadError.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Builds primitives as quads and triangles, then fixes every triangle to wind clockwise about
// its vertices' normal so the generators need not get it right by hand.
struct Builder {
  Mesh mesh;

  // Appends to all three arrays at once, which keeps them the same length as Validate demands. The
  // returned index stays good because vertices are only ever added.
  std::uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& t) {
    mesh.vertices.push_back(p);
    mesh.normals.push_back(n.normalized());
    mesh.uv.push_back(t);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& v = mesh.vertices;
    const Vector3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    // Swapping two corners reverses the winding. With normals up, the corners (0,0,0), (1,0,0),
    // (0,0,1) have the cross product (0,-1,0), so b and c are swapped and it becomes (0,1,0).
    if (Vector3::Dot(Vector3::Cross(v[b] - v[a], v[c] - v[a]), n) < 0) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
  }
  // A grid of rings: (rings+1) x (segments+1) vertices from a point function.
  template <typename F>
  void Grid(int rings, int segments, F point) {
    // Offsets the indices, so a grid can follow vertices that are already in the mesh.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    // Both loops include their end. On a closed shape the last column repeats the first one's
    // positions, which lets u reach 1 at the seam instead of running back to 0.
    for (int r = 0; r <= rings; ++r)
      for (int s = 0; s <= segments; ++s) {
        Vector3 p, n;
        point(r, s, p, n);
        Vertex(p, n, {float(s) / segments, float(r) / rings});
      }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r)
      for (int s = 0; s < segments; ++s) {
        // The quad's corners are i, i + 1, i + row and i + row + 1. On the sphere a row has 19
        // vertices, so ring 2, segment 3 gives 41, 42, 60 and 61.
        const std::uint32_t i = base + std::uint32_t(r) * row + std::uint32_t(s);
        // Degenerate triangles at the poles are harmless; skip the zero-area ones anyway.
        const auto& v = mesh.vertices;
        // At a pole one edge of the quad shrinks to a point, so just the other triangle is made.
        // The sine at the last ring is tiny rather than exactly zero, hence a threshold instead of
        // an equality test.
        if ((v[i] - v[i + 1]).sqrMagnitude() > 1e-12f) Triangle(i, i + 1, i + row);
        if ((v[i + row] - v[i + row + 1]).sqrMagnitude() > 1e-12f)
          Triangle(i + 1, i + row + 1, i + row);
      }
  }
  // A fan around a centre vertex. It makes its own rim vertices with the normal along y; sharing
  // those of a cylinder's wall would blur the edge in the shading.
  void Disc(float y, float radius, int segments, bool up) {
    const Vector3 n = up ? Vector3::up() : Vector3::down();
    const std::uint32_t centre = Vertex({0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      Vertex({radius * std::cos(a), y, radius * std::sin(a)}, n,
             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim starts at centre + 1 and has segments + 1 vertices, so the last triangle's centre +
    // 1 + segments still exists.
    for (int s = 0; s < segments; ++s)
      Triangle(centre, centre + 1 + std::uint32_t(s), centre + 2 + std::uint32_t(s));
  }
};

// Each face gets four vertices of its own, 24 in all, because a corner shared by three faces could
// hold only one normal.
Mesh Cube() {
  Builder b;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      // The other two axes span the face: for up these are forward and right. On the negative
      // sides the corners run the wrong way round, which Triangle corrects.
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vector3 c = n * 0.5f;
      const auto i0 = b.Vertex(c - u - v, n, {0, 0});
      const auto i1 = b.Vertex(c + u - v, n, {1, 0});
      const auto i2 = b.Vertex(c + u + v, n, {1, 1});
      const auto i3 = b.Vertex(c - u + v, n, {0, 1});
      b.Triangle(i0, i1, i2);
      b.Triangle(i0, i2, i3);
    }
  // The mesh is a member of a local, which a plain return would copy; std::move avoids that.
  return std::move(b.mesh);
}

Mesh Sphere() {
  Builder b;
  constexpr int rings = 12, segments = 18;
  b.Grid(rings, segments, [](int r, int s, Vector3& p, Vector3& n) {
    // Theta runs from the bottom pole to the top: ring 0 has y = -0.5, ring 12 has y = 0.5, and
    // the texture's v grows upwards.
    const float theta = kPi * r / rings, phi = 2 * kPi * s / segments;
    n = {std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
    p = n * 0.5f;
  });
  return std::move(b.mesh);
}

// Height 2, radius 0.5, along y like the common engines' capsule.
Mesh Capsule() {
  Builder b;
  constexpr int rings = 12, segments = 18;  // rings must be even: half for each cap
  b.Grid(rings + 1, segments, [](int r, int s, Vector3& p, Vector3& n) {
    // Rings 6 and 7 both get theta = 90 degrees but are shifted to y = -0.5 and 0.5, so the quads
    // between them form the straight wall. The ends reach y = -1 and 1.
    const int ring = r <= rings / 2 ? r : r - 1;  // the middle ring repeats: the straight part
    const float theta = kPi * ring / rings, phi = 2 * kPi * s / segments;
    n = {std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
    p = n * 0.5f + Vector3{0, r <= rings / 2 ? -0.5f : 0.5f, 0};
  });
  return std::move(b.mesh);
}

Mesh Cylinder() {
  Builder b;
  constexpr int segments = 18;
  // One row of quads with horizontal normals makes the wall; the discs close it at y = 1 and -1.
  b.Grid(1, segments, [](int r, int s, Vector3& p, Vector3& n) {
    const float phi = 2 * kPi * s / segments;
    n = {std::cos(phi), 0, std::sin(phi)};
    p = n * 0.5f + Vector3{0, r == 0 ? -1.0f : 1.0f, 0};
  });
  b.Disc(1, 0.5f, segments, true);
  b.Disc(-1, 0.5f, segments, false);
  return std::move(b.mesh);
}

// 10 x 10 metres facing up, 10 x 10 quads.
Mesh Plane() {
  Builder b;
  b.Grid(10, 10, [](int r, int s, Vector3& p, Vector3& n) {
    // Eleven vertices a side, from -5 to 5, centred on the origin.
    p = {s - 5.0f, 0, r - 5.0f};
    n = Vector3::up();
  });
  return std::move(b.mesh);
}

// 1 x 1 facing -z (towards a camera that looks along +z).
Mesh Quad() {
  Builder b;
  const Vector3 n = Vector3::back();
  const auto i0 = b.Vertex({-0.5f, -0.5f, 0}, n, {0, 0});
  const auto i1 = b.Vertex({0.5f, -0.5f, 0}, n, {1, 0});
  const auto i2 = b.Vertex({0.5f, 0.5f, 0}, n, {1, 1});
  const auto i3 = b.Vertex({-0.5f, 0.5f, 0}, n, {0, 1});
  b.Triangle(i0, i1, i2);
  b.Triangle(i0, i2, i3);
  return std::move(b.mesh);
}

// The match is exact, including case. The file serves only the error message.
PrimitiveType PrimitiveByName(const std::string& name, const std::string& file) {
  static constexpr std::pair<const char*, PrimitiveType> kNames[] = {
      {"cube", PrimitiveType::Cube},       {"sphere", PrimitiveType::Sphere},
      {"capsule", PrimitiveType::Capsule}, {"cylinder", PrimitiveType::Cylinder},
      {"plane", PrimitiveType::Plane},     {"quad", PrimitiveType::Quad}};
  for (const auto& [n, type] : kNames)
    if (name == n) return type;
  throw LoadError(file + ": unknown primitive '" + name +
                  "' (cube, sphere, capsule, cylinder, plane or quad)");
}

// Smooth rolling hills from a few sines; the same numbers give the same terrain.
std::vector<float> Hills(int resolution, const Json& j) {
  const float seed = j.value("seed", 1.0f);
  // One more sample than quads each way: resolution 64 gives 65 x 65 = 4225 heights, row by row
  // along z.
  std::vector<float> heights(std::size_t(resolution + 1) * (resolution + 1));
  for (int z = 0; z <= resolution; ++z)
    for (int x = 0; x <= resolution; ++x) {
      const float u = float(x) / resolution, v = float(z) / resolution;
      // The seed shifts the phase of the first two waves; the third is the same for every seed.
      float h = 0.5f + 0.25f * std::sin(6.0f * u + seed) * std::cos(5.0f * v + 0.5f * seed) +
                0.12f * std::sin(17.0f * u * v + 2.0f * seed) +
                0.06f * std::cos(23.0f * v - 11.0f * u);
      // The waves add up to at most 0.43 around 0.5, so heights stay within 0.07 and 0.93. The
      // clamp matters once an amplitude is raised.
      heights[std::size_t(z) * (resolution + 1) + x] = std::clamp(h, 0.0f, 1.0f);
    }
  return heights;
}

}  // namespace

// A mesh without sub-meshes counts as one that covers all its indices, whatever index is asked
// for. Otherwise an index past the end throws std::out_of_range.
Mesh::SubMesh Mesh::GetSubMesh(std::size_t index) const {
  if (subMeshes.empty()) return {0, static_cast<std::uint32_t>(triangles.size())};
  return subMeshes.at(index);
}

// Sums the face normals at each vertex and then normalizes. The cross product's length is twice
// the triangle's area, so large triangles weigh more. Vertices are matched by index, not position,
// so duplicated ones keep a hard edge. Indices are not checked here and must be in range.
void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals)
    n.Normalize();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    _bounds = {};
    return;
  }
  // Starting from a real vertex, not zero, keeps the origin out of the box when the mesh lies away
  // from it.
  Vector3 lo = vertices.front(), hi = vertices.front();
  for (const auto& v : vertices) {
    lo = Vector3::Min(lo, v);
    hi = Vector3::Max(hi, v);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

// To be called after the arrays change. A version that differs from a remembered one shows that
// they did.
void Mesh::MarkChanged() {
  RecalculateBounds();
  ++_version;
}

// Throws std::invalid_argument at the first broken rule. Normals, uv and colors may be absent, but
// when present need one entry for each vertex.
void Mesh::Validate() const {
  const std::size_t n = vertices.size();
  if (!normals.empty() && normals.size() != n)
    throw std::invalid_argument("normals and vertices differ in number");
  if (!uv.empty() && uv.size() != n)
    throw std::invalid_argument("uv and vertices differ in number");
  if (!colors.empty() && colors.size() != n)
    throw std::invalid_argument("colors and vertices differ in number");
  if (triangles.size() % 3 != 0)
    throw std::invalid_argument("the triangle index count is not a multiple of 3");
  // Indices are unsigned, so the upper bound is the only one to test.
  for (auto i : triangles)
    if (i >= n)
      throw std::invalid_argument("triangle index " + std::to_string(i) + " is out of range (" +
                                  std::to_string(n) + " vertices)");
  // Widened before adding, so that a huge first plus count does not wrap round in 32 bits and
  // pass.
  for (const auto& s : subMeshes)
    if (std::size_t(s.first) + s.count > triangles.size())
      throw std::invalid_argument("a sub-mesh runs past the triangle indices");
}

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
  Mesh mesh;
  switch (type) {
    case PrimitiveType::Cube:
      mesh = Cube();
      break;
    case PrimitiveType::Sphere:
      mesh = Sphere();
      break;
    case PrimitiveType::Capsule:
      mesh = Capsule();
      break;
    case PrimitiveType::Cylinder:
      mesh = Cylinder();
      break;
    case PrimitiveType::Plane:
      mesh = Plane();
      break;
    case PrimitiveType::Quad:
      mesh = Quad();
      break;
  }
  // The generators fill only the arrays; the bounds are worked out here.
  mesh.MarkChanged();
  return mesh;
}

Mesh Mesh::CreateHeightfield(const std::vector<float>& heights, int resolution,
                             const Vector3& size) {
  // A resolution of at least 1 also keeps the divisions below from dividing by zero.
  if (resolution < 1 || heights.size() != std::size_t(resolution + 1) * (resolution + 1))
    throw std::invalid_argument("a heightfield needs (resolution+1)^2 heights");
  Builder b;
  b.Grid(resolution, resolution, [&](int z, int x, Vector3& p, Vector3& n) {
    // Grid passes the ring first, so rings are rows along z and segments are steps along x. The
    // terrain starts at the origin and extends to size.
    const float h = heights[std::size_t(z) * (resolution + 1) + x];
    p = {size.x * x / resolution, size.y * h, size.z * z / resolution};
    // A provisional normal: it makes Triangle turn each face upwards, and RecalculateNormals then
    // replaces it with the real slope.
    n = Vector3::up();
  });
  b.mesh.RecalculateNormals();
  // RecalculateNormals follows the winding, which Grid made face up.
  b.mesh.MarkChanged();
  return std::move(b.mesh);
}

std::shared_ptr<Mesh> Mesh::Load(Assets& assets, const std::string& assetPath) {
  const Json j = assets.ReadJson(assetPath);
  const std::string file = assets.Resolve(assetPath).string();
  auto mesh = std::make_shared<Mesh>();
  // JSON type errors, missing keys and Validate's complaints leave as LoadErrors with the file's
  // name. A LoadError thrown inside already has it and passes unchanged.
  try {
    if (!j.is_object()) throw LoadError(file + ": a mesh file must be a JSON object");
    // A "primitive" wins over everything else in the file, and a "heightfield" over the raw
    // arrays.
    if (const auto p = j.find("primitive"); p != j.end()) {
      if (!p->is_string()) throw LoadError(file + ": \"primitive\" must be a name");
      *mesh = CreatePrimitive(PrimitiveByName(p->get<std::string>(), file));
      return mesh;
    }
    if (const auto h = j.find("heightfield"); h != j.end()) {
      const int resolution = h->value("resolution", 64);
      // Tested before Hills allocates: the limit of 1024 already means 1025 x 1025 = 1050625
      // vertices.
      if (resolution < 1 || resolution > 1024)
        throw LoadError(file + ": heightfield resolution must be 1..1024");
      const auto s = h->value("size", std::vector<float>{100, 10, 100});
      if (s.size() != 3) throw LoadError(file + ": heightfield size must be [x, y, z]");
      *mesh = CreateHeightfield(Hills(resolution, *h), resolution, {s[0], s[1], s[2]});
      return mesh;
    }
    // Required, as are the triangles: at() throws when the key is missing, while the other arrays
    // are optional.
    for (const auto& v : j.at("vertices"))
      mesh->vertices.push_back({v.at(0), v.at(1), v.at(2)});
    if (j.contains("normals"))
      for (const auto& v : j["normals"])
        mesh->normals.push_back({v.at(0), v.at(1), v.at(2)});
    if (j.contains("uv"))
      for (const auto& v : j["uv"])
        mesh->uv.push_back({v.at(0), v.at(1)});
    // Three numbers are enough; alpha is then 255.
    if (j.contains("colors"))
      for (const auto& v : j["colors"])
        mesh->colors.push_back(
            Color32{v.at(0), v.at(1), v.at(2),
                    v.size() > 3 ? v[3].get<std::uint8_t>() : std::uint8_t(255)});
    mesh->triangles = j.at("triangles").get<std::vector<std::uint32_t>>();
    if (j.contains("subMeshes"))
      for (const auto& s : j["subMeshes"])
        mesh->subMeshes.push_back({s.at(0), s.at(1)});
    // Has to come before RecalculateNormals, which uses the indices unchecked.
    mesh->Validate();
    if (mesh->normals.empty()) mesh->RecalculateNormals();
  } catch (const LoadError&) {
    throw;
  } catch (const std::exception& e) {
    throw LoadError(file + ": " + e.what());
  }
  mesh->MarkChanged();
  return mesh;
}

}  // namespace engine
