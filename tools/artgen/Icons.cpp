// Weapon icons (side silhouettes), map and screen markers, and scope reticles, drawn with
// 4x4 supersampling so edges stay smooth when the HUD scales them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "engine/core/Image.h"
#include "engine/core/Json.h"
#include "engine/math/Color32.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

using Shape = std::function<bool(float x, float y)>;

// Corners must be ordered, x0 <= x1 and y0 <= y1, because Rects looks for points between them.
struct Rect {
  float x0, y0, x1, y1;  // fractions of the icon, y down
};

// Holds one icon's pixels while shapes are painted over each other. Later fills cover earlier
// ones, so the order of the Fill calls is the stacking order.
class Canvas {
 public:
  Canvas(int width, int height) : _image(width, height) {}

  // Asks `inside` about 16 points per pixel, in pixel units with y down, and multiplies the share
  // of hits by the colour's own alpha. Each call scans the whole image, however small the shape
  // is.
  void Fill(const Shape& inside, Color32 color) {
    auto& px = _image.rgba();
    for (int y = 0; y < _image.height(); ++y)
      for (int x = 0; x < _image.width(); ++x) {
        int hits = 0;
        // Samples sit at the centres of a 4x4 grid, so pixel x = 10 is probed at 10.125, 10.375,
        // 10.625 and 10.875.
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4) ? 1 : 0;
        if (hits == 0) continue;
        // "Over" blending in straight alpha.
        const float a = hits / 16.0f * color.a / 255.0f;
        std::uint8_t* p = &px[(std::size_t(y) * _image.width() + x) * 4];
        // With 8 hits of kOutline on an empty pixel, a = 0.5 * 200 / 255 = 0.392 and outA is the
        // same, so alpha is stored as 100. The colour comes out as a full 20, 20, 24, so edges
        // fade without changing shade.
        const float under = p[3] / 255.0f, outA = a + under * (1 - a);
        const std::uint8_t c[3] = {color.r, color.g, color.b};
        // Dividing by outA undoes the alpha weighting of the sum. The 1e-6 floor prevents 0 / 0
        // when a fully transparent colour meets an empty pixel.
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

// The union of the rectangles, scaled from fractions to pixels, with `grow` added in pixels on
// every side. At width 128 an x0 of 0.05 is 6.4, and a grow of 1.5 moves that edge to 4.9. The
// lambda copies the list, so a temporary one may be passed.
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

// `r` is the outer edge and `width` is measured inwards, so r = 22 with width 3 covers distances
// 19 to 22.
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
    // Each d tells which side of one edge the point is on. Mixed signs mean outside, and which
    // sign means inside depends on the winding, so both are accepted. Zero counts as neither,
    // which keeps points on an edge inside.
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
  };
}

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kOutline{20, 20, 24, 200};

void WeaponIcon(ContentWriter& out, const std::string& name, const std::vector<Rect>& rects) {
  Canvas c(128, 48);
  // The dark, grown shape has to go first so that the white one leaves a 1.5 pixel rim. All parts
  // are tested as one union in each pass, so no outline appears where they overlap.
  c.Fill(Rects(rects, c.width(), c.height(), 1.5f), kOutline);
  c.Fill(Rects(rects, c.width(), c.height(), 0), kWhite);
  out.Icon("weapon_" + name, c.image());
}

// Fractions are of a 128x48 canvas, so equal numbers are not equal lengths: 0.1 is 12.8 pixels
// across but 4.8 down.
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
  // WeaponIcon takes only rectangles, so the round body is drawn directly here, repeating its
  // canvas size and name prefix.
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
  // Radii are in pixels: the point marker keeps a 3 pixel dark rim between 27 and 30, and the
  // smaller soldier marker one of 1.5 pixels.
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
  // With y running down, the corner at y = 4 makes this triangle point up; the enemy marker's
  // corner at y = 28 makes that one point down.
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
  // The wheels come after the body because they overlap its lower edge, which is at 0.7 * 64 =
  // 44.8.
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

// --- the heads-up display's pictures, packed into one sheet so that the display draws its
// pictures in a few batches.

constexpr Color32 kInk{18, 24, 33, 255};  // letters on light discs

// The capital letters of the points, rasterised from the interface's bold face at four times
// the size, so they take the same 4x4 supersampling as every other shape.
class Letters {
 public:
  Letters() : _font(Font::FromFile(Font::kSystemDefaultBold)) {}

  // A letter whose capital height is `height` pixels, centred on (cx, cy).
  Shape Letter(char letter, float cx, float cy, float height) const {
    const stbtt_fontinfo& info = _font->info();
    int capX0, capY0, capX1, capY1;
    stbtt_GetCodepointBox(&info, 'H', &capX0, &capY0, &capX1, &capY1);
    const float scale = 4 * height / static_cast<float>(capY1 - capY0);
    int w = 0, h = 0, x0 = 0, y0 = 0;
    unsigned char* bits = stbtt_GetCodepointBitmap(&info, scale, scale, letter, &w, &h, &x0, &y0);
    std::vector<unsigned char> coverage(bits, bits + std::size_t(w) * h);
    stbtt_FreeBitmap(bits, nullptr);
    // Centred on its ink, in icon pixels.
    const float left = cx - w / 8.0f, top = cy - h / 8.0f;
    return [=](float x, float y) {
      const int px = static_cast<int>((x - left) * 4), py = static_cast<int>((y - top) * 4);
      return px >= 0 && py >= 0 && px < w && py < h && coverage[std::size_t(py) * w + px] > 127;
    };
  }

 private:
  std::shared_ptr<Font> _font;
};

// A shape grown by `by` pixels: the outline drawn under it.
Shape Grown(const Shape& inside, float by) {
  return [=](float x, float y) {
    for (const float a : {0.0f, 0.785f, 1.571f, 2.356f, 3.142f, 3.927f, 4.712f, 5.498f})
      if (inside(x + by * std::cos(a), y + by * std::sin(a))) return true;
    return inside(x, y);
  };
}

Shape Either(Shape a, Shape b) {
  return [=](float x, float y) { return a(x, y) || b(x, y); };
}

// A white picture with the dark outline that keeps it legible over snow and sky.
Canvas Outlined(int w, int h, const Shape& shape) {
  Canvas c(w, h);
  c.Fill(Grown(shape, 2), kOutline);
  c.Fill(shape, kWhite);
  return c;
}

struct SheetEntry {
  std::string name;
  Canvas canvas;
  int inset = 0;  // pixels the sprite leaves off at each edge
};

std::vector<SheetEntry> HudPictures() {
  std::vector<SheetEntry> out;
  // Panels and bars: a white square whose border the sprite leaves out, so that stretching it
  // never samples its transparent neighbours.
  Canvas white(8, 8);
  white.Fill([](float, float) { return true; }, kWhite);
  out.push_back({"white", white, 2});

  const std::vector<Rect> arms = {{0.47f, 0.1f, 0.53f, 0.38f},
                                  {0.47f, 0.62f, 0.53f, 0.9f},
                                  {0.1f, 0.47f, 0.38f, 0.53f},
                                  {0.62f, 0.47f, 0.9f, 0.53f}};
  Canvas cross(64, 64);
  cross.Fill(Rects(arms, 64, 64, 1), kOutline);
  cross.Fill(Rects(arms, 64, 64, 0), kWhite);
  out.push_back({"crosshair", cross});

  // Four ticks on the diagonals, clear of the crosshair's arms.
  const Shape ticks = [](float x, float y) {
    const float u = (x - 32 + y - 32) * 0.7071f, v = (x - 32 - (y - 32)) * 0.7071f;
    const auto tick = [](float along, float across) {
      return std::abs(across) <= 2.5f && std::abs(along) >= 12 && std::abs(along) <= 27;
    };
    return tick(u, v) || tick(v, u);
  };
  out.push_back({"hit_marker", Outlined(64, 64, ticks)});

  out.push_back(
      {"health",
       Outlined(48, 48,
                Rects({{0.38f, 0.12f, 0.62f, 0.88f}, {0.12f, 0.38f, 0.88f, 0.62f}}, 48, 48, 0))});
  const Shape flag =
      Either(Rects({{0.2f, 0.08f, 0.27f, 0.92f}}, 48, 48, 0), Triangle(13, 4, 44, 14, 13, 25));
  out.push_back({"flag", Outlined(48, 48, flag)});
  const Shape rounds = [](float x, float y) {
    for (const float cx : {13.0f, 24.0f, 35.0f})
      if ((std::abs(x - cx) <= 4 && y >= 18 && y <= 42) || Disc(cx, 18, 4)(x, y)) return true;
    return false;
  };
  Canvas ammo(48, 48);
  ammo.Fill(Grown(rounds, 2), kOutline);
  ammo.Fill(rounds, {230, 190, 90, 255});
  out.push_back({"ammo", ammo});

  // Map dots of things with a heading point down: a dot is turned half a turn for an object
  // facing north.
  const Shape arrow = Either(Triangle(32, 58, 54, 8, 32, 22), Triangle(32, 58, 32, 22, 10, 8));
  out.push_back({"map_player", Outlined(64, 64, arrow)});
  const Shape soldier = Either(Disc(16, 14, 8.5f), Triangle(16, 30, 9, 18, 23, 18));
  out.push_back({"map_soldier", Outlined(32, 32, soldier)});
  // The enemy's dot shows without a tint, so it carries its colour.
  Canvas enemy(32, 32);
  enemy.Fill(Grown(soldier, 2), kOutline);
  enemy.Fill(soldier, {224, 74, 58, 255});
  out.push_back({"map_soldier_enemy", enemy});
  const Shape vehicle =
      Either(Rects({{0.22f, 0.08f, 0.78f, 0.78f}}, 48, 48, 0), Triangle(24, 46, 11, 36, 37, 36));
  out.push_back({"map_vehicle", Outlined(48, 48, vehicle)});

  const Letters letters;
  for (const char letter : {'A', 'B', 'C', 'D', 'E'}) {
    const std::string name(1, letter);
    Canvas point = Outlined(64, 64, Disc(32, 32, 27));
    point.Fill(letters.Letter(letter, 32, 32, 26), kInk);
    out.push_back({"point_" + name, point});
    // The pointer on the object, and the one at the screen's border pointing right at it. The
    // border's pointer turns about its centre, so its disc sits there and carries no letter:
    // the letter is drawn over it on its own and stays upright.
    Canvas pin = Outlined(64, 64, Either(Disc(32, 27, 22), Triangle(32, 62, 19, 40, 45, 40)));
    pin.Fill(letters.Letter(letter, 32, 27, 22), kInk);
    out.push_back({"waypoint_" + name, pin});
    out.push_back({"waypoint_off_" + name,
                   Outlined(64, 64, Either(Disc(32, 32, 20), Triangle(61, 32, 46, 19, 46, 45)))});
    Canvas glyph(64, 64);
    glyph.Fill(letters.Letter(letter, 32, 32, 20), kInk);
    out.push_back({"waypoint_letter_" + name, glyph});
  }
  return out;
}

// Shelves of pictures, two pixels apart, in a 512-wide sheet; each entry a sprite asset
// "icons/hud_<name>.json".
void HudSheet(ContentWriter& out) {
  constexpr int kWidth = 512, kGap = 2;
  const std::vector<SheetEntry> pictures = HudPictures();
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, shelf = 0;
  for (const SheetEntry& p : pictures) {
    const int w = int(p.canvas.width()), h = int(p.canvas.height());
    if (x + w + kGap > kWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({x, y});
    x += w + kGap;
    shelf = std::max(shelf, h);
  }
  // On the 8-pixel grid; the interface's textures need not be powers of two.
  const int height = (y + shelf + kGap + 7) / 8 * 8;
  Image sheet(kWidth, height);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Image& picture = pictures[i].canvas.image();
    for (int row = 0; row < picture.height(); ++row)
      std::copy_n(&picture.rgba()[std::size_t(row) * picture.width() * 4], picture.width() * 4,
                  &sheet.rgba()[(std::size_t(places[i].y + row) * kWidth + places[i].x) * 4]);
  }
  const std::string image = out.Icon("hud", sheet);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int inset = pictures[i].inset;
    const int w = int(pictures[i].canvas.width()) - 2 * inset;
    const int h = int(pictures[i].canvas.height()) - 2 * inset;
    out.Json("icons/hud_" + pictures[i].name + ".json",
             {{"image", image},
              {"rect", engine::Json::array({places[i].x + inset, places[i].y + inset, w, h})}},
             true);
  }
}

}  // namespace

void BuildIcons(ContentWriter& out) {
  WeaponIcons(out);
  Markers(out);
  Reticles(out);
  HudSheet(out);
}

}  // namespace engine
