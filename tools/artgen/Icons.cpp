// Weapon icons (side silhouettes), map and screen markers, and scope reticles, drawn with
// 4x4 supersampling so edges stay smooth when the HUD scales them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "engine/core/Image.h"
#include "engine/math/Color32.h"

namespace engine {

namespace {

using Shape = std::function<bool(float x, float y)>;

struct Rect {
  float x0, y0, x1, y1;  // fractions of the icon, y down
};

class Canvas {
 public:
  Canvas(int width, int height) : _image(width, height) {}

  void Fill(const Shape& inside, Color32 color) {
    auto& px = _image.rgba();
    for (int y = 0; y < _image.height(); ++y)
      for (int x = 0; x < _image.width(); ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
        if (hits == 0) continue;
        // "Over" blending in straight alpha.
        const float a = hits / 16.0f * color.a / 255.0f;
        std::uint8_t* p = &px[(std::size_t(y) * _image.width() + x) * 4];
        const float under = p[3] / 255.0f, outA = a + under * (1 - a);
        const std::uint8_t c[3] = {color.r, color.g, color.b};
        for (int i = 0; i < 3; ++i)
          p[i] = std::uint8_t(
              std::lround((c[i] * a + p[i] * under * (1 - a)) / std::max(outA, 1e-6f)));
        p[3] = std::uint8_t(std::lround(outA * 255));
      }
  }
  const Image& image() const { return _image; }
  float width() const { return float(_image.width()); }
  float height() const { return float(_image.height()); }

 private:
  Image _image;
};

Shape Rects(const std::vector<Rect>& rects, float w, float h, float grow) {
  return [=](float x, float y) {
    for (const auto& r : rects)
      if (x >= r.x0 * w - grow && x <= r.x1 * w + grow && y >= r.y0 * h - grow &&
          y <= r.y1 * h + grow)
        return true;
    return false;
  };
}

Shape Disc(float cx, float cy, float r) {
  return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Ring(float cx, float cy, float r, float width) {
  return [=](float x, float y) {
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    return d <= r && d >= r - width;
  };
}

// Points given clockwise or anticlockwise.
Shape Triangle(float ax, float ay, float bx, float by, float cx, float cy) {
  return [=](float x, float y) {
    const float d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const float d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const float d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
  };
}

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kOutline{20, 20, 24, 200};

void WeaponIcon(ContentWriter& out, const std::string& name, const std::vector<Rect>& rects) {
  Canvas c(128, 48);
  c.Fill(Rects(rects, c.width(), c.height(), 1.5f), kOutline);
  c.Fill(Rects(rects, c.width(), c.height(), 0), kWhite);
  out.Icon("weapon_" + name, c.image());
}

void WeaponIcons(ContentWriter& out) {
  WeaponIcon(out, "rifle",
             {{0.05f, 0.35f, 0.3f, 0.55f},
              {0.28f, 0.3f, 0.7f, 0.52f},
              {0.7f, 0.36f, 0.95f, 0.44f},
              {0.42f, 0.52f, 0.5f, 0.85f},
              {0.3f, 0.52f, 0.37f, 0.75f},
              {0.35f, 0.22f, 0.6f, 0.3f}});
  WeaponIcon(out, "boltsniper",
             {{0.02f, 0.4f, 0.62f, 0.58f},
              {0.6f, 0.42f, 0.98f, 0.5f},
              {0.25f, 0.2f, 0.55f, 0.32f},
              {0.3f, 0.32f, 0.33f, 0.4f},
              {0.48f, 0.32f, 0.51f, 0.4f},
              {0.36f, 0.3f, 0.4f, 0.45f}});
  WeaponIcon(out, "sniper",
             {{0.03f, 0.38f, 0.25f, 0.6f},
              {0.25f, 0.36f, 0.6f, 0.54f},
              {0.6f, 0.4f, 0.97f, 0.48f},
              {0.3f, 0.18f, 0.58f, 0.3f},
              {0.42f, 0.54f, 0.5f, 0.8f},
              {0.28f, 0.54f, 0.34f, 0.76f}});
  WeaponIcon(out, "shotgun",
             {{0.03f, 0.4f, 0.3f, 0.6f},
              {0.3f, 0.36f, 0.45f, 0.54f},
              {0.45f, 0.36f, 0.97f, 0.44f},
              {0.45f, 0.46f, 0.85f, 0.52f},
              {0.55f, 0.44f, 0.75f, 0.56f}});
  WeaponIcon(
      out, "pistol",
      {{0.3f, 0.2f, 0.75f, 0.42f}, {0.32f, 0.42f, 0.46f, 0.88f}, {0.46f, 0.42f, 0.56f, 0.56f}});
  WeaponIcon(out, "grenadelauncher",
             {{0.03f, 0.42f, 0.3f, 0.62f},
              {0.3f, 0.3f, 0.9f, 0.55f},
              {0.35f, 0.55f, 0.43f, 0.85f},
              {0.55f, 0.2f, 0.6f, 0.3f}});
  WeaponIcon(out, "rocketlauncher",
             {{0.02f, 0.36f, 0.75f, 0.56f},
              {0.75f, 0.32f, 0.85f, 0.6f},
              {0.85f, 0.38f, 0.98f, 0.5f},
              {0.3f, 0.56f, 0.36f, 0.85f},
              {0.48f, 0.56f, 0.54f, 0.8f},
              {0.35f, 0.2f, 0.45f, 0.36f}});
  Canvas g(128, 48);
  g.Fill(Disc(64, 28, 15), kOutline);
  g.Fill(Disc(64, 28, 13.5f), kWhite);
  g.Fill(Rects({{0.45f, 0.12f, 0.56f, 0.32f}, {0.56f, 0.14f, 0.64f, 0.22f}}, 128, 48, 0), kWhite);
  out.Icon("weapon_grenade", g.image());
}

void Markers(ContentWriter& out) {
  struct Team {
    const char* name;
    Color32 color;
  };
  const Team teams[] = {
      {"blue", {48, 108, 230, 255}}, {"red", {220, 50, 40, 255}}, {"white", {240, 240, 236, 255}}};
  for (const auto& t : teams) {
    Canvas c(64, 64);
    c.Fill(Disc(32, 32, 30), kOutline);
    c.Fill(Disc(32, 32, 27), t.color);
    c.Fill(Ring(32, 32, 22, 3), kWhite);
    out.Icon(std::string("marker_point_") + t.name, c.image());
    Canvas s(32, 32);
    s.Fill(Disc(16, 16, 9), kOutline);
    s.Fill(Disc(16, 16, 7.5f), t.color);
    out.Icon(std::string("marker_soldier_") + t.name, s.image());
  }
  Canvas player(64, 64);
  player.Fill(Triangle(32, 4, 56, 58, 8, 58), kOutline);
  player.Fill(Triangle(32, 10, 51, 54, 13, 54), {250, 220, 60, 255});
  out.Icon("marker_player", player.image());
  Canvas enemy(32, 32);
  enemy.Fill(Triangle(4, 6, 28, 6, 16, 28), kOutline);
  enemy.Fill(Triangle(7, 8, 25, 8, 16, 25), {220, 50, 40, 255});
  out.Icon("marker_enemy", enemy.image());
  Canvas vehicle(64, 64);
  vehicle.Fill(Rects({{0.12f, 0.25f, 0.88f, 0.7f}}, 64, 64, 2), kOutline);
  vehicle.Fill(Rects({{0.12f, 0.25f, 0.88f, 0.7f}}, 64, 64, 0), kWhite);
  vehicle.Fill(Disc(20, 46, 7), kOutline);
  vehicle.Fill(Disc(44, 46, 7), kOutline);
  out.Icon("marker_vehicle", vehicle.image());
  Canvas ammo(64, 64);
  ammo.Fill(Rects({{0.15f, 0.3f, 0.85f, 0.8f}}, 64, 64, 2), kOutline);
  ammo.Fill(Rects({{0.15f, 0.3f, 0.85f, 0.8f}}, 64, 64, 0), {110, 130, 70, 255});
  ammo.Fill(
      Rects({{0.3f, 0.12f, 0.38f, 0.3f}, {0.46f, 0.12f, 0.54f, 0.3f}, {0.62f, 0.12f, 0.7f, 0.3f}},
            64, 64, 0),
      {220, 180, 80, 255});
  out.Icon("marker_ammo", ammo.image());
  Canvas flag(64, 64);
  flag.Fill(Rects({{0.2f, 0.08f, 0.27f, 0.92f}}, 64, 64, 1.5f), kOutline);
  flag.Fill(Rects({{0.2f, 0.08f, 0.27f, 0.92f}}, 64, 64, 0), kWhite);
  flag.Fill(Triangle(18, 8, 58, 20, 18, 34), kWhite);
  out.Icon("marker_flag", flag.image());
}

void Reticles(ContentWriter& out) {
  Canvas scope(256, 256);
  const Color32 black{0, 0, 0, 255};
  scope.Fill(Ring(128, 128, 126, 4), black);
  scope.Fill(Rects({{0.02f, 0.497f, 0.45f, 0.503f},
                    {0.55f, 0.497f, 0.98f, 0.503f},
                    {0.497f, 0.02f, 0.503f, 0.45f},
                    {0.497f, 0.55f, 0.503f, 0.98f}},
                   256, 256, 0),
             black);
  scope.Fill(
      Rects({{0.02f, 0.49f, 0.3f, 0.51f}, {0.7f, 0.49f, 0.98f, 0.51f}, {0.49f, 0.7f, 0.51f, 0.98f}},
            256, 256, 0),
      black);
  out.Icon("reticle_scope", scope.image());
  Canvas dot(64, 64);
  dot.Fill(Disc(32, 32, 5), {230, 30, 30, 255});
  dot.Fill(Ring(32, 32, 24, 2), {230, 30, 30, 200});
  out.Icon("reticle_dot", dot.image());
  // The view through a sniper's scope: black outside its round window, a fine cross inside.
  constexpr int kView = 512;
  constexpr float c = kView / 2.0f;
  Canvas view(kView, kView);
  const Shape window = Disc(c, c, c - 4);
  view.Fill([&](float x, float y) { return !window(x, y); }, black);
  view.Fill(Ring(c, c, c - 4, 6), black);
  view.Fill(
      Rects({{0.04f, 0.4985f, 0.96f, 0.5015f}, {0.4985f, 0.04f, 0.5015f, 0.96f}}, kView, kView, 0),
      black);
  view.Fill(Rects({{0.04f, 0.493f, 0.34f, 0.507f},
                   {0.66f, 0.493f, 0.96f, 0.507f},
                   {0.493f, 0.66f, 0.507f, 0.96f}},
                  kView, kView, 0),
            black);
  out.Icon("scope_view", view.image());
  Canvas cross(64, 64);
  const std::vector<Rect> arms = {{0.47f, 0.1f, 0.53f, 0.38f},
                                  {0.47f, 0.62f, 0.53f, 0.9f},
                                  {0.1f, 0.47f, 0.38f, 0.53f},
                                  {0.62f, 0.47f, 0.9f, 0.53f}};
  cross.Fill(Rects(arms, 64, 64, 1), kOutline);
  cross.Fill(Rects(arms, 64, 64, 0), kWhite);
  out.Icon("crosshair", cross.image());
}

}  // namespace

void BuildIcons(ContentWriter& out) {
  WeaponIcons(out);
  Markers(out);
  Reticles(out);
}

}  // namespace engine
