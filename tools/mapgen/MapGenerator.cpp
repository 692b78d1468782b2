#include "MapGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

using engine::Random;
using engine::Vector2;
using engine::Vector3;

namespace {

// Smooth value noise on an integer lattice, hashed from the seed: no tables, same everywhere.
float Lattice(std::uint64_t seed, int x, int z) {
  // The casts to uint32 give negative coordinates a defined wrap, and the two different
  // multipliers keep (1, 2) and (2, 1) from hashing alike.
  std::uint64_t h = seed ^ (std::uint64_t(std::uint32_t(x)) * 0x9E3779B97F4A7C15ull) ^
                    (std::uint64_t(std::uint32_t(z)) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 27;
  // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and can't
  // round up to 1.
  return float(h >> 40) / float(1ull << 24);
}

float ValueNoise(std::uint64_t seed, float x, float z) {
  const int x0 = int(std::floor(x)), z0 = int(std::floor(z));
  const float tx = x - float(x0), tz = z - float(z0);
  // These weights have zero slope at 0 and 1, so neighbouring cells meet without a crease.
  const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
  const float a = Lattice(seed, x0, z0), b = Lattice(seed, x0 + 1, z0);
  const float c = Lattice(seed, x0, z0 + 1), d = Lattice(seed, x0 + 1, z0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

// Adds five octaves, each at half the amplitude of the one before and centred on zero. The
// amplitudes sum to 0.96875, so the result stays within about 0.484 of zero. The factor 2.03 keeps
// the lattices of the octaves from lining up, and each octave has its own seed.
float Fbm(std::uint64_t seed, float x, float z) {
  float sum = 0, amplitude = 0.5f, frequency = 1;
  for (int octave = 0; octave < 5; ++octave) {
    sum += amplitude *
           (ValueNoise(seed + std::uint64_t(octave) * 101, x * frequency, z * frequency) - 0.5f);
    amplitude *= 0.5f;
    frequency *= 2.03f;
  }
  return sum;  // about -0.5 .. 0.5
}

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b, float* along = nullptr) {
  const Vector2 ab = b - a;
  // The floor on the divisor covers a segment whose ends coincide: t is then 0 and the distance is
  // the one to a.
  const float t =
      std::clamp(Vector2::Dot(p - a, ab) / std::max(1e-6f, ab.sqrMagnitude()), 0.0f, 1.0f);
  if (along) *along = t;
  return (p - (a + ab * t)).magnitude();
}

Vector2 Flat(const Vector3& v) {
  return Vector2{v.x, v.z};
}

// Blends the terrain towards `height` inside `radius`, fully within `inner`.
void Flatten(Heightfield& h, Vector2 center, float inner, float radius, float height) {
  const float d = h.spacing();
  // The affected square is cut to the grid, so a circle may overhang the map's edge.
  const int x0 = std::max(0, int((center.x - radius) / d)),
            x1 = std::min(h.samples() - 1, int((center.x + radius) / d) + 1);
  const int z0 = std::max(0, int((center.y - radius) / d)),
            z1 = std::min(h.samples() - 1, int((center.y + radius) / d) + 1);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const float r = (Vector2{float(x) * d, float(z) * d} - center).magnitude();
      if (r >= radius) continue;
      // With inner 18 and radius 29, a sample 23.5 m out is midway and moves half of the way to
      // the height. Testing against inner first also leaves a positive divisor.
      const float t =
          r <= inner ? 1 : 1 - engine::Mathf::SmoothStep(0, 1, (r - inner) / (radius - inner));
      h.at(x, z) += (height - h.at(x, z)) * t;
    }
}

struct Occupied {
  Vector2 center;
  float radius;
};

// Circles that just touch count as free; place() passes radius + 3 to keep a gap.
bool Free(const std::vector<Occupied>& taken, Vector2 p, float radius) {
  return std::none_of(taken.begin(), taken.end(), [&](const Occupied& o) {
    return (o.center - p).magnitude() < o.radius + radius;
  });
}

}  // namespace

MapGenerator::Result MapGenerator::Generate(const MapRecipe& recipe) {
  Heightfield h(recipe.samples, recipe.size);
  Random random(recipe.seed);
  MapLayout layout;
  layout.recipe = recipe;
  const float size = recipe.size;
  const float margin = 45;

  // Relief: rolling noise over the plains, closed in by hills at the edges.
  for (int z = 0; z < recipe.samples; ++z)
    for (int x = 0; x < recipe.samples; ++x) {
      const float wx = float(x) * h.spacing(), wz = float(z) * h.spacing();
      // Distance into the rim band, rounded at the corners.
      const float ex = std::max(0.0f, margin - std::min(wx, size - wx));
      const float ez = std::max(0.0f, margin - std::min(wz, size - wz));
      const float rim =
          engine::Mathf::SmoothStep(0, 1, std::min(1.0f, std::hypot(ex, ez) / margin));
      h.at(x, z) =
          recipe.baseHeight + recipe.hilliness * Fbm(recipe.seed, wx / 90, wz / 90) +
          recipe.rimHeight * rim * (0.7f + 0.6f * ValueNoise(recipe.seed + 7, wx / 40, wz / 40));
    }

  // Five points from the blue corner to the red one, on a bent line so that no point sees
  // straight down to the next.
  const Vector2 blue{95, 95}, red{size - 95, size - 95};
  const Vector2 across = Vector2{-(red - blue).y, (red - blue).x}.normalized();
  for (int i = 0; i < 5; ++i) {
    const float t = float(i) / 4;
    const float bend =
        (i == 0 || i == 4) ? 0 : random.Range(-70.0f, 70.0f) * (i == 2 ? 0.4f : 1.0f);
    const Vector2 p = blue + (red - blue) * t + across * bend;
    ControlPointLayout point;
    point.letter = char('A' + i);
    point.id = i;
    point.owner = i == 0 ? 1 : (i == 4 ? 2 : 0);
    point.center = Vector3{p.x, 0, p.y};
    layout.points.push_back(point);
  }

  // Roads between consecutive points, then a plateau at each point.
  std::vector<std::pair<Vector2, Vector2>> roads;
  for (int i = 0; i + 1 < 5; ++i)
    roads.emplace_back(Flat(layout.points[i].center), Flat(layout.points[i + 1].center));
  {
    const float d = h.spacing();
    Heightfield before = h;
    for (int z = 0; z < recipe.samples; ++z)
      for (int x = 0; x < recipe.samples; ++x) {
        const Vector2 p{float(x) * d, float(z) * d};
        for (const auto& [a, b] : roads) {
          float along = 0;
          const float r = DistanceToSegment(p, a, b, &along);
          if (r > 12) continue;
          const float target =
              before.Sample(a.x, a.y) + (before.Sample(b.x, b.y) - before.Sample(a.x, a.y)) * along;
          const float t = r < 5 ? 0.85f : 0.85f * (1 - (r - 5) / 7);
          h.at(x, z) += (target - h.at(x, z)) * t;
        }
      }
  }
  std::vector<Occupied> taken;
  for (auto& point : layout.points) {
    const Vector2 c = Flat(point.center);
    const float height = h.Sample(c.x, c.y);
    Flatten(h, c, point.radius + 3, point.radius + 14, height);
    point.center.y = height;
    taken.push_back({c, point.radius + 8});
  }

  auto ground = [&](Vector2 p) { return Vector3{p.x, h.Sample(p.x, p.y), p.y}; };
  auto awayFromRoads = [&](Vector2 p, float clearance) {
    return std::all_of(roads.begin(), roads.end(), [&](const auto& r) {
      return DistanceToSegment(p, r.first, r.second) > clearance;
    });
  };
  auto nearestRoad = [&](Vector2 p) {
    float best = 1e9f;
    for (const auto& r : roads)
      best = std::min(best, DistanceToSegment(p, r.first, r.second));
    return best;
  };

  // Spawn spots: two rings inside each zone, facing out from the flag.
  for (auto& point : layout.points) {
    const Vector2 c = Flat(point.center);
    for (int ring = 0; ring < 2; ++ring) {
      const float r = ring == 0 ? 6.0f : 11.0f;
      for (int k = 0; k < 8 + ring * 4; ++k) {
        const float a = (float(k) + 0.5f * float(ring)) / float(8 + ring * 4) * 6.2831853f;
        const Vector2 p = c + Vector2{std::cos(a), std::sin(a)} * r;
        point.spawns.push_back({ground(p), a * -57.29578f + 90.0f, {}, 0});
      }
    }
  }

  // Vehicle parks behind the first point of each side, turned towards the fight.
  for (int side = 0; side < 2; ++side) {
    const ControlPointLayout& home = layout.points[side == 0 ? 0 : 4];
    const Vector2 c = Flat(home.center);
    const Vector2 back = (side == 0 ? blue - red : red - blue).normalized();
    const Vector2 lateral{-back.y, back.x};
    const float facing = std::atan2(-back.x, -back.y) * 57.29578f;
    const char* kinds[] = {"Jeep", "Jeep", "Tank", "Helicopter"};
    for (int k = 0; k < 4; ++k) {
      const Vector2 p = c + back * (home.radius + 16 + (k == 3 ? 10.0f : 0.0f)) +
                        lateral * (float(k % 3) - 1) * 9;
      Flatten(h, p, 5, 11, h.Sample(p.x, p.y));
      layout.vehicles.push_back({kinds[k], side == 0, {ground(p), facing, {}, 0}});
      taken.push_back({p, k == 3 ? 9.0f : 6.0f});
    }
  }

  // Ammunition boxes at the edge of each zone and along the roads.
  for (const auto& point : layout.points)
    for (int k = 0; k < 2; ++k) {
      const float a = 0.8f + float(k) * 3.1f;
      const Vector2 p = Flat(point.center) + Vector2{std::cos(a), std::sin(a)} * (point.radius - 2);
      layout.ammoBoxes.push_back({ground(p), random.Range(0.0f, 360.0f), {}, 0});
    }

  // Buildings: half close to the roads as cover between points, half anywhere on fair ground.
  auto place = [&](int count, float minSize, float maxSize, float height, bool nearRoads,
                   std::vector<Placement>& out) {
    for (int tries = 0; int(out.size()) < count && tries < count * 60; ++tries) {
      const Vector2 p{random.Range(margin, size - margin), random.Range(margin, size - margin)};
      const Vector3 s{random.Range(minSize, maxSize),
                      height > 0 ? random.Range(height * 0.7f, height * 1.3f) : 0,
                      random.Range(minSize, maxSize)};
      const float radius = 0.5f * std::sqrt(s.x * s.x + s.z * s.z);
      const float road = nearestRoad(p);
      if (road < radius + 5 || (nearRoads && road > radius + 30)) continue;
      if (h.Slope(p.x, p.y) > 14 || !Free(taken, p, radius + 3)) continue;
      // Two draws, one statement each: the compiler may take a sum's operands in either order.
      const float square = float(random.Range(0, 4)) * 90;
      const float yaw = square + random.Range(-8.0f, 8.0f);
      Flatten(h, p, radius, radius + 6, h.Sample(p.x, p.y));
      out.push_back({ground(p), yaw, s, random.Range(0, 4)});
      taken.push_back({p, radius});
    }
  };
  place(recipe.buildings / 2, 9, 16, 7, true, layout.buildings);
  place(recipe.buildings, 9, 16, 7, false, layout.buildings);
  place(recipe.smallBuildings, 3.5f, 6, 3.2f, false, layout.smallBuildings);

  // Explosive props by every point, where the fights are: two barrels and a pair of gas tanks
  // side by side just outside the zone, near enough to each other that one blast sets off the
  // rest, and off the roads and buildings. The cluster faces the way the next point lies. Its
  // draws come from a stream of their own, so that the rest of the map stays as it was.
  Random props(recipe.seed + 1);
  for (std::size_t i = 0; i < layout.points.size(); ++i) {
    const ControlPointLayout& point = layout.points[i];
    const Vector2 c = Flat(point.center);
    const Vector2 next = Flat(layout.points[i + 1 < layout.points.size() ? i + 1 : i - 1].center);
    const float toward = std::atan2((next - c).y, (next - c).x);
    for (int tries = 0; tries < 24; ++tries) {
      // Beside the road to the next point, on one side or the other, further round each try.
      const float side = (tries % 2 == 0 ? 1.0f : -1.0f) * (0.9f + 0.15f * float(tries / 2));
      const float a = toward + side;
      const Vector2 base = c + Vector2{std::cos(a), std::sin(a)} * (point.radius + 10);
      const Vector2 along{-std::sin(a), std::cos(a)};  // round the zone
      const Vector2 out{std::cos(a), std::sin(a)};
      const Vector2 spots[] = {base, base + along * 1.4f, base + along * 5.5f,
                               base + along * 5.5f + out * 3};
      const auto clear = [&](Vector2 p) { return Free(taken, p, 1.5f) && awayFromRoads(p, 6); };
      if (!std::all_of(std::begin(spots), std::end(spots), clear)) continue;
      const float facing = -a * 57.29578f;
      for (int k = 0; k < 4; ++k) {
        (k < 2 ? layout.barrels : layout.gasTanks)
            .push_back({ground(spots[k]), k < 2 ? props.Range(0.0f, 360.0f) : facing, {}, 0});
        taken.push_back({spots[k], 1.5f});
      }
      break;
    }
  }

  // Props, trees and rocks fill the rest; small enough to hide without changing the fight.
  auto scatter = [&](int count, float radius, float maxSlope, std::vector<Placement>& out) {
    for (int tries = 0; int(out.size()) < count && tries < count * 30; ++tries) {
      const Vector2 p{random.Range(15.0f, size - 15), random.Range(15.0f, size - 15)};
      if (h.Slope(p.x, p.y) > maxSlope || !Free(taken, p, radius) || !awayFromRoads(p, 6)) continue;
      out.push_back({ground(p), random.Range(0.0f, 360.0f),
                     Vector3{1, 1, 1} * random.Range(0.8f, 1.3f), random.Range(0, 3)});
      taken.push_back({p, radius});
    }
  };
  scatter(recipe.props, 1.2f, 18, layout.props);
  scatter(recipe.trees, 2.0f, 30, layout.trees);
  scatter(recipe.rocks, 1.5f, 45, layout.rocks);

  // Heights may have moved under what was placed before the last flattening.
  auto settle = [&](std::vector<Placement>& items) {
    for (auto& p : items)
      p.position.y = h.Sample(p.position.x, p.position.z);
  };
  for (auto* list : {&layout.buildings, &layout.smallBuildings, &layout.props, &layout.trees,
                     &layout.rocks, &layout.barrels, &layout.gasTanks, &layout.ammoBoxes})
    settle(*list);
  for (auto& point : layout.points) {
    point.center.y = h.Sample(point.center.x, point.center.z);
    settle(point.spawns);
  }
  for (auto& v : layout.vehicles)
    v.place.position.y = h.Sample(v.place.position.x, v.place.position.z);

  layout.boundsBottomLeft = Vector3{0, 0, 0};
  layout.boundsTopRight = Vector3{size, 0, size};
  // The overview from above the blue corner, looking across the whole field to the red one.
  layout.previewPosition = Vector3{size * 0.1f, h.MaxHeight() + 95, size * 0.06f};
  layout.previewEuler = Vector3{27, 41, 0};
  return {std::move(h), std::move(layout)};
}
