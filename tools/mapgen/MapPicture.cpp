/*
 * Paints the map from above in layers, later ones over earlier ones: shaded relief fills the
 * picture, then come roads, trees, rocks, buildings and the control-point zones. Render colours
 * the relief directly and hands the rest to Canvas, which converts metres to pixels and blends
 * shapes into the same image. The relief has to come first, since it sets alpha and the blends mix
 * with what is already there.
 */
#include "MapPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Color.h"

using engine::Color;
using engine::Image;
using engine::Vector3;

namespace {

struct Canvas {
  Image& image;
  float scale;  // pixels per metre

  // Picture rows run from the far edge (z = size) down to the near one, like a map.
  void Blend(int px, int py, const Color& c, float alpha) {
    // Shapes near the edge run over it, so pixels outside are dropped here and the shape loops
    // need no clipping.
    if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) return;
    // Four bytes a pixel; the loop below changes the three colours and leaves alpha as the relief
    // pass set it.
    auto* p = &image.rgba()[(std::size_t(py) * image.width() + px) * 4];
    const float in[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
      p[k] =
          std::uint8_t(std::clamp(float(p[k]) * (1 - alpha) + in[k] * 255 * alpha, 0.0f, 255.0f));
  }
  void ToPixel(float x, float z, float& px, float& py) const {
    px = x * scale;
    // z = 0 maps to the row just below the picture and z = size to row 0.
    py = float(image.height()) - z * scale;
  }
  void Disc(float x, float z, float radius, const Color& c, float alpha) {
    float cx, cy;
    ToPixel(x, z, cx, cy);
    const float r = radius * scale;
    // Tests pixel centres, hence the 0.5 below, over a square slightly larger than the disc.
    for (int py = int(cy - r) - 1; py <= int(cy + r) + 1; ++py)
      for (int px = int(cx - r) - 1; px <= int(cx + r) + 1; ++px)
        if (std::hypot(float(px) + 0.5f - cx, float(py) + 0.5f - cy) <= r) Blend(px, py, c, alpha);
  }
  void Ring(float x, float z, float radius, float width, const Color& c) {
    float cx, cy;
    ToPixel(x, z, cx, cy);
    // At least one pixel wide, so the ring doesn't vanish in a small picture.
    const float r = radius * scale, w = std::max(1.0f, width * scale);
    for (int py = int(cy - r - w) - 1; py <= int(cy + r + w) + 1; ++py)
      for (int px = int(cx - r - w) - 1; px <= int(cx + r + w) + 1; ++px)
        if (std::abs(std::hypot(float(px) + 0.5f - cx, float(py) + 0.5f - cy) - r) <= w * 0.5f)
          Blend(px, py, c, 0.9f);
  }
  void Box(const Placement& p, const Color& c) {
    const float a = p.yaw * 0.01745329f, ca = std::cos(a), sa = std::sin(a);
    const float hx = p.size.x * 0.5f, hz = p.size.z * 0.5f, reach = std::hypot(hx, hz);
    // Steps of half a pixel leave no holes when the box is turned. Pixels hit more than once come
    // out the same, because they are written with alpha 1.
    for (float dz = -reach; dz <= reach; dz += 0.5f / scale)
      for (float dx = -reach; dx <= reach; dx += 0.5f / scale) {
        // Into the box's own axes (yaw turns x towards -z in this left-handed world).
        const float lx = dx * ca - dz * sa, lz = dx * sa + dz * ca;
        if (std::abs(lx) > hx || std::abs(lz) > hz) continue;
        float px, py;
        ToPixel(p.position.x + dx, p.position.z + dz, px, py);
        Blend(int(px), int(py), c, 1);
      }
  }
};

}  // namespace

Image MapPicture::Render(const Heightfield& terrain, const MapLayout& layout, int pixels) {
  Image image(pixels, pixels);
  const float size = terrain.size();
  Canvas canvas{image, float(pixels) / size};
  const bool snowy = layout.recipe.snowy;
  const Vector3 sun = Vector3{-0.5f, 0.8f, 0.3f}.normalized();
  // Heights are coloured relative to the highest point; the floor of 1 avoids a division by zero
  // on ground at height 0.
  const float top = std::max(1.0f, terrain.MaxHeight());
  for (int py = 0; py < pixels; ++py)
    for (int px = 0; px < pixels; ++px) {
      // The inverse of ToPixel at the pixel's centre: with 500 pixels for 500 m, row 0 is z =
      // 499.5.
      const float x = (float(px) + 0.5f) / canvas.scale,
                  z = size - (float(py) + 0.5f) / canvas.scale;
      const float d = terrain.spacing();
      const float hx = terrain.Sample(x + d, z) - terrain.Sample(x - d, z);
      const float hz = terrain.Sample(x, z + d) - terrain.Sample(x, z - d);
      // hx and hz are rises over a run of 2 * d, so this vector is at right angles to the surface;
      // flat ground gives straight up.
      const Vector3 normal = Vector3{-hx, 2 * d, -hz}.normalized();
      // Slopes turned away from the sun keep 0.55 of their colour, so no side goes black.
      const float light = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(normal, sun));
      const float h = terrain.Sample(x, z) / top;
      const Color low = snowy ? Color{0.86f, 0.88f, 0.92f} : Color{0.36f, 0.52f, 0.25f};
      const Color high = snowy ? Color{0.97f, 0.98f, 1.0f} : Color{0.55f, 0.50f, 0.38f};
      // The low colour holds up to 35% of the top height and the high one is reached at 85%; at
      // 60% the mix is even.
      const Color c = Color::Lerp(low, high, std::clamp((h - 0.35f) * 2, 0.0f, 1.0f)) * light;
      auto* p = &image.rgba()[(std::size_t(py) * pixels + px) * 4];
      p[0] = std::uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255);
      p[1] = std::uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255);
      p[2] = std::uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255);
      p[3] = 255;
    }
  // Roads as a trail of dust between consecutive points.
  const Color road = snowy ? Color{0.62f, 0.60f, 0.58f} : Color{0.62f, 0.55f, 0.40f};
  for (std::size_t i = 0; i + 1 < layout.points.size(); ++i) {
    const Vector3 a = layout.points[i].center, b = layout.points[i + 1].center;
    const float length = (b - a).magnitude();
    // Discs of 3.5 m radius one metre apart overlap, so the 0.7 blends add up: two of them already
    // give 91% road colour.
    for (float t = 0; t <= length; t += 1.0f) {
      const Vector3 p = a + (b - a) * (t / length);
      canvas.Disc(p.x, p.z, 3.5f, road, 0.7f);
    }
  }
  const Color tree = snowy ? Color{0.20f, 0.32f, 0.26f} : Color{0.16f, 0.30f, 0.12f};
  for (const auto& t : layout.trees)
    canvas.Disc(t.position.x, t.position.z, 2.2f, tree, 0.9f);
  for (const auto& r : layout.rocks)
    canvas.Disc(r.position.x, r.position.z, 1.4f, Color{0.45f, 0.45f, 0.47f}, 0.9f);
  for (const auto& b : layout.buildings)
    canvas.Box(b, Color{0.35f, 0.31f, 0.28f});
  for (const auto& b : layout.smallBuildings)
    canvas.Box(b, Color{0.50f, 0.42f, 0.34f});
  for (const auto& point : layout.points) {
    const Color c = point.owner == 1   ? Color{0.2f, 0.45f, 0.95f}
                    : point.owner == 2 ? Color{0.9f, 0.2f, 0.2f}
                                       : Color{1, 1, 1};
    // The faint fill lets what stands inside the zone show through, while the ring marks its edge.
    canvas.Disc(point.center.x, point.center.z, point.radius, c, 0.25f);
    canvas.Ring(point.center.x, point.center.z, point.radius, 1.2f, c);
  }
  return image;
}
