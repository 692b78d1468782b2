#include "engine/rendering/Impostors.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/Texture.h"

namespace engine {

namespace {

// Fewer triangles than this are drawn as they are: the picture would save too little.
constexpr std::size_t kWorthTriangles = 40;
// Pictures not drawn this long are dropped.
constexpr std::int64_t kUnusedFrames = 600;

}  // namespace

std::size_t Impostors::KeyHash::operator()(const Key& k) const {
  return std::hash<const void*>()(k.mesh) * 31 + std::hash<const void*>()(k.material);
}

int Impostors::ViewFrom(const Vector3& direction) {
  const float azimuth = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f;
  const int view = static_cast<int>(std::lround(azimuth / ViewAzimuth(1)));
  return ((view % kViews) + kViews) % kViews;
}

float Impostors::Radius(const Mesh& mesh) {
  const Vector3 e = mesh.bounds().extents;
  return std::hypot(e.x, e.z);
}

bool Impostors::Suits(const Mesh& mesh, const Matrix4x4& model) {
  if (mesh.subMeshCount() != 1 || mesh.triangles.size() / 3 < kWorthTriangles) return false;
  // Round seen from above (as wide along x as along z) and taller than wide: one picture from
  // the side then stands for it from every side and from a little above. A house, seen from
  // above, shows its roof.
  const Vector3 size = mesh.bounds().size();
  const float wide = std::max(size.x, size.z);
  if (wide <= 0 || std::abs(size.x - size.z) > 0.25f * wide || size.y < 1.2f * wide) return false;
  // Upright: turned about the vertical only, and as much scaled along x as along z.
  const float up = std::abs(model(1, 1));
  if (up <= 0 || std::abs(model(0, 1)) > 0.02f * up || std::abs(model(2, 1)) > 0.02f * up)
    return false;
  const Vector4 x = model.GetColumn(0), z = model.GetColumn(2);
  const float sx = std::sqrt(x.x * x.x + x.z * x.z), sz = std::sqrt(z.x * z.x + z.z * z.z);
  return std::abs(x.y) <= 0.02f * sx && std::abs(z.y) <= 0.02f * sz &&
         std::abs(sx - sz) <= 0.05f * std::max(sx, sz);
}

std::shared_ptr<const Texture> Impostors::Find(const std::shared_ptr<const Mesh>& mesh,
                                               const std::shared_ptr<const Material>& material,
                                               const Light& light, std::int64_t frame) {
  Picture& picture = _pictures[{mesh.get(), material.get()}];
  picture.lastUsed = frame;
  // Keyed by address, checked by owner: new assets at dead ones' addresses get their own.
  if (picture.mesh.lock() != mesh || picture.material.lock() != material ||
      picture.version != mesh->version()) {
    picture = Picture{mesh, material, mesh->version(), light, nullptr, frame};
  }
  if (picture.texture && picture.light == light) return picture.texture;
  if (std::find(_wanted.begin(), _wanted.end(), &picture) == _wanted.end())
    _wanted.push_back(&picture);
  return nullptr;
}

std::vector<Impostors::Picture*> Impostors::TakeWanted() {
  std::vector<Picture*> wanted;
  wanted.swap(_wanted);
  return wanted;
}

void Impostors::Finish(Picture& picture, Image image, const Light& light) {
  // Grow the colour of the drawn texels outwards, a ring at a time; what is still empty after
  // that takes the mean colour.
  const int w = image.width(), h = image.height();
  auto& px = image.rgba();
  std::vector<bool> filled(std::size_t(w) * std::size_t(h));
  double mean[3] = {0, 0, 0};
  int drawn = 0;
  for (std::size_t i = 0; i < filled.size(); ++i)
    if (px[i * 4 + 3] > 0) {
      filled[i] = true;
      for (int c = 0; c < 3; ++c)
        mean[c] += px[i * 4 + std::size_t(c)];
      ++drawn;
    }
  for (int ring = 0; ring < 4; ++ring) {
    std::vector<bool> next = filled;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
        if (filled[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        const int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& d : around) {
          const int nx = x + d[0], ny = y + d[1];
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const std::size_t j = std::size_t(ny) * std::size_t(w) + std::size_t(nx);
          if (!filled[j]) continue;
          for (int c = 0; c < 3; ++c)
            sum[c] += px[j * 4 + std::size_t(c)];
          ++n;
        }
        if (n == 0) continue;
        for (int c = 0; c < 3; ++c)
          px[i * 4 + std::size_t(c)] = std::uint8_t(sum[c] / n);
        next[i] = true;
      }
    filled.swap(next);
  }
  for (std::size_t i = 0; i < filled.size(); ++i)
    if (!filled[i] && drawn > 0)
      for (int c = 0; c < 3; ++c)
        px[i * 4 + std::size_t(c)] = std::uint8_t(mean[c] / drawn);
  auto texture = std::make_shared<Texture>(std::move(image));
  texture->clamp = true;
  picture.texture = std::move(texture);
  picture.light = light;
}

void Impostors::Sweep(std::int64_t frame) {
  _wanted.clear();
  std::erase_if(_pictures, [frame](const auto& e) {
    return e.second.mesh.expired() || e.second.material.expired() ||
           frame - e.second.lastUsed > kUnusedFrames;
  });
}

}  // namespace engine
