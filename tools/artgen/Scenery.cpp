// Buildings with door and window gaps for cover, small buildings, props, trees, rocks, the
// flagstock, the ammunition box and the explosive props with their wrecks.
#include <algorithm>
#include <string>
#include <vector>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "MeshBuilder.h"
#include "Node.h"
#include "Palette.h"
#include "Particles.h"

namespace engine {

namespace {

using namespace palette;

// Builds the static scenery in code and writes it through one ContentWriter as mesh files and
// prefab files. Each builder gathers coloured shapes in a MeshBuilder, hands them to the writer
// under a name, then makes a Node that refers to that mesh by path and carries the tag, layer,
// colliders, sounds and effects. Save turns the finished node tree into a prefab. Mesh names and
// the paths given to Draw are separate strings, so they have to change together. Drawn shapes and
// colliders are also set apart, except where a WallBuilder block adds both at once.
const std::string kVertex = "materials/vertex.material.json";

// The root node's name is also the file name, so two prefabs with the same name would go to the
// same path.
void Save(ContentWriter& out, const Node& n) {
  out.Json("prefabs/" + n.name() + ".prefab.json", n.ToJson());
}

// A gap in a wall, `at` metres along it from its start.
struct Opening {
  // Bottom and top are heights above the wall's start. The lists below fill these by position, so
  // the order of the fields matters.
  float at, width, bottom, top;
};

constexpr float kThick = 0.3f;
constexpr Color32 kInterior{92, 86, 78};

// Lays out a solid wall of boxes around its openings; every box is drawn and collides.
struct WallBuilder {
  // Both references belong to the caller and must outlive the builder. The colour is read at each
  // Block call, so the caller can change it between parts.
  MeshBuilder& mesh;
  Node& colliders;
  Color32 color;
  // Runs on through all walls, floors and roofs of one building, which keeps the collider names
  // distinct: Wall0, Wall1 and so on.
  int count = 0;

  void Block(const Vector3& center, const Vector3& size) {
    // A slab under 1 cm in any direction, or with a negative size, adds neither a shape nor a
    // collider and uses up no number.
    if (size.x < 0.01f || size.y < 0.01f || size.z < 0.01f) return;
    mesh.Box(center, size, color);
    colliders.Child("Wall" + std::to_string(count++)).Tag("Concrete").Box(center, size);
  }

  // A wall from `start` running along +x (alongX) or +z, `length` long and `height` high.
  // `inward` points into the room; the inner face gets a dim lining so that a window shows
  // a shadowed room, not a patch of sunlit wall.
  void Wall(const Vector3& start, bool alongX, float length, float height, const Vector3& inward,
            std::vector<Opening> openings) {
    auto box = [&](float from, float to, float bottom, float top) {
      const float mid = (from + to) / 2, len = to - from;
      // Empty strips are normal here: a door with its bottom at 0 leaves nothing below it. The
      // lining is drawn without going through Block, so Block's own check would not stop it.
      if (len < 0.01f || top - bottom < 0.01f) return;
      // The start point lies on the middle of the wall's thickness, at its foot, so the wall
      // reaches 0.15 to either side of that line.
      const Vector3 c = alongX ? start + Vector3{mid, (bottom + top) / 2, 0}
                               : start + Vector3{0, (bottom + top) / 2, mid};
      Block(c, alongX ? Vector3{len, top - bottom, kThick} : Vector3{kThick, top - bottom, len});
      // The lining's middle is 0.16 from the wall's middle and it is 0.02 thick, so it covers 0.15
      // to 0.17, just on the inner face. It is drawn only and has no collider.
      mesh.Box(c + inward * (kThick / 2 + 0.01f),
               alongX ? Vector3{len, top - bottom, 0.02f} : Vector3{0.02f, top - bottom, len},
               kInterior);
    };
    // Openings sharing a column (a door under a window upstairs) cut the same strip of wall.
    std::sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) {
      // The sweep below needs this order: along the wall first, then upwards within a column.
      // Openings form a column only if their positions are exactly equal.
      return a.at != b.at ? a.at < b.at : a.bottom < b.bottom;
    });
    // The cursor marks how far the wall is finished. The front of BuildingHouse, 8 long and 3.2
    // high, gets full-height pieces at 0 to 1, 2.2 to 3.4, 4.6 to 5.8 and 7 to 8, with partial
    // pieces under and over the gaps between them. With no openings the last call makes one box of
    // the whole wall.
    float cursor = 0;
    // The inner loop moves the index on. It runs at least once, as the first opening of a column
    // matches itself, so the outer loop always advances.
    for (std::size_t i = 0; i < openings.size();) {
      const Opening& first = openings[i];
      box(cursor, first.at, 0, height);
      float floor = 0;
      // Fills the wall between openings from the ground up. In BuildingTwoStorey the column at 1.2
      // has gaps at 1.0 to 2.1 and 4.1 to 5.2, which leaves wall at 0 to 1.0, 2.1 to 4.1 and,
      // after the loop, 5.2 to 6.2. Openings in one column need the same width, because the piece
      // on top and the cursor use the first one's.
      for (; i < openings.size() && openings[i].at == first.at; ++i) {
        const Opening& o = openings[i];
        box(o.at, o.at + o.width, floor, o.bottom);
        floor = o.top;
        // Dark lintels and sills frame the gaps, which would read as flat wall otherwise.
        const float mid = o.at + o.width / 2;
        const Vector3 along = alongX ? Vector3{mid, 0, 0} : Vector3{0, 0, mid};
        // The frame reaches 0.1 past each side of the gap and stands 0.05 out from both wall
        // faces, which puts it in front of the 0.02 lining.
        const Vector3 frame = alongX ? Vector3{o.width + 0.2f, 0.12f, kThick + 0.1f}
                                     : Vector3{kThick + 0.1f, 0.12f, o.width + 0.2f};
        // An opening that reaches the top of the wall has nothing above it to carry, so it gets no
        // lintel. The lintel's underside is level with the top of the gap.
        if (o.top < height)
          mesh.Box(start + along + Vector3{0, o.top + 0.06f, 0}, frame, kWoodDark);
        // A gap that starts at the ground is a doorway and gets no sill.
        if (o.bottom > 0)
          mesh.Box(start + along + Vector3{0, o.bottom - 0.04f, 0}, frame, kWoodDark);
      }
      box(first.at, first.at + first.width, floor, height);
      cursor = first.at + first.width;
    }
    box(cursor, length, 0, height);
  }
};

struct BuildingPlan {
  std::string name;
  float width, depth, height;
  Color32 wall;
  int roof;  // 0 none (a ruin), 1 flat, 2 gabled
  // Front and back openings are both measured from the -x end, so the back list is not mirrored.
  // Left and right ones are measured from the -z end, starting at the inner face of the front
  // wall.
  std::vector<Opening> front, back, left, right;
  float upperFloor = 0;  // height of a second floor, 0: none
};

void Building(ContentWriter& out, const BuildingPlan& plan) {
  MeshBuilder mesh;
  Node root(plan.name);
  root.Tag("Concrete").Layer("Environment");
  Node& colliders = root.Child("Colliders");
  colliders.Tag("Concrete");
  WallBuilder walls{mesh, colliders, plan.wall};
  const float w = plan.width, d = plan.depth, h = plan.height;
  walls.Wall({-w / 2, 0, -d / 2}, true, w, h, Vector3::forward(), plan.front);
  walls.Wall({-w / 2, 0, d / 2}, true, w, h, Vector3::back(), plan.back);
  // The side walls fit between the front and back walls. With a depth of 6 they are 5.7 long, from
  // -2.85 to 2.85, so they do not overlap the other two at the corners.
  walls.Wall({-w / 2, 0, -d / 2 + kThick / 2}, false, d - kThick, h, Vector3::right(), plan.left);
  walls.Wall({w / 2, 0, -d / 2 + kThick / 2}, false, d - kThick, h, Vector3::left(), plan.right);
  // The ground floor is drawn only; no collider goes with it.
  mesh.Box({0, 0.05f, 0}, {w - 0.1f, 0.1f, d - 0.1f}, kStrap);
  walls.color = kConcreteDark;
  // The upper floor covers only the -x half and stops at the middle. With a width of 10 it spans
  // -4.2 to 0. The plan's height is the slab's middle, so its surface is 0.1 higher.
  if (plan.upperFloor > 0)
    walls.Block({-w / 4 + 0.4f, plan.upperFloor, 0}, {w / 2 - 0.8f, 0.2f, d - kThick});
  if (plan.roof == 1) {
    walls.color = kRoofGrey;
    // Lies directly on the walls and overhangs them by 0.2 on each side. Being a block, it also
    // collides.
    walls.Block({0, h + 0.1f, 0}, {w + 0.4f, 0.2f, d + 0.4f});
    mesh.Box({0, h + 0.35f, 0}, {w + 0.4f, 0.3f, 0.15f}, kConcreteDark);
  } else if (plan.roof == 2) {
    mesh.Tapered({0, h + 0.8f, 0}, {w + 0.6f, 1.6f, d + 0.6f}, w + 0.6f, 0.2f, kRoof);
    // The drawn roof is 1.6 high and overhangs the walls. The collider is a plain box, 1 high and
    // without the overhang.
    colliders.Child("Roof").Tag("Concrete").Box({0, h + 0.5f, 0}, {w, 1, d});
  }
  // A plinth and lintels make the silhouette read as a house rather than a box.
  mesh.Box({0, 0.15f, -d / 2 - 0.02f}, {w + 0.05f, 0.3f, kThick + 0.05f}, kConcreteDark);
  out.Mesh("building_" + plan.name, mesh);
  root.Draw("meshes/building_" + plan.name + ".mesh.json", kVertex);
  Save(out, root);
}

void Buildings(ContentWriter& out) {
  const Opening door{0, 1.2f, 0, 2.2f};
  // Takes its opening by value, so the door and window patterns keep their position of 0 and can
  // be placed again.
  auto at = [](Opening o, float x) {
    o.at = x;
    return o;
  };
  const Opening window{0, 1.2f, 1.0f, 2.1f};
  // The values follow the field order of BuildingPlan. In BuildingRuin some gaps reach 2.6, the
  // full wall height, so they are open at the top: the one from 0.8 leaves a low broken wall, the
  // one from 0 a complete breach.
  const std::vector<BuildingPlan> plans = {
      {"BuildingHouse",
       8,
       6,
       3.2f,
       kPlaster,
       1,
       {at(window, 1), at(door, 3.4f), at(window, 5.8f)},
       {at(window, 3.4f)},
       {at(window, 2.2f)},
       {at(door, 2.2f)}},
      {"BuildingTwoStorey",
       10,
       8,
       6.2f,
       kConcrete,
       1,
       {at(window, 1.2f), at(door, 4.4f), at(window, 7.6f), at({0, 1.2f, 4.1f, 5.2f}, 1.2f)},
       {at(window, 2), at(window, 6.8f)},
       {at(door, 3.4f)},
       {at(window, 1.5f), at(window, 5)},
       3.1f},
      {"BuildingBarracks",
       14,
       6,
       3,
       kPlank,
       2,
       {at(window, 1), at(window, 3.6f), at(door, 6.4f), at(window, 9.2f), at(window, 11.8f)},
       {at(window, 2), at(window, 6.4f), at(window, 10.8f)},
       {at(door, 2.2f)},
       {}},
      {"BuildingRuin",
       9,
       7,
       2.6f,
       kConcreteDark,
       0,
       {at(door, 1), at({0, 2.6f, 0.8f, 2.6f}, 4.5f)},
       {at(window, 2), at({0, 2, 0, 2.6f}, 6)},
       {at({0, 2.4f, 1.2f, 2.6f}, 3.2f)},
       {at(window, 1.5f)}},
  };
  for (const auto& p : plans)
    Building(out, p);

  // Small buildings: hidden by the low graphics setting, so nothing rests on them.
  const std::vector<BuildingPlan> small = {
      {"SmallShed", 3, 3, 2.4f, kPlank, 2, {at(door, 0.9f)}, {}, {at(window, 0.9f)}, {}},
      {"SmallBooth",
       2.4f,
       2.4f,
       2.5f,
       kConcrete,
       1,
       {at(door, 0.6f)},
       {at(window, 0.6f)},
       {at(window, 0.6f)},
       {at(window, 0.6f)}},
  };
  // These get the same tag, layer and kinds of collider as the large buildings; only the name sets
  // them apart.
  for (const auto& p : small)
    Building(out, p);
}

void Props(ContentWriter& out) {
  // The battens are sunk 0.005 into the crate and stand 0.015 out, so no two faces share a plane
  // and flicker.
  out.Mesh("crate", MeshBuilder()
                        .Box({0, 0.5f, 0}, {1, 1, 1}, kPlank)
                        .Box({0, 0.5f, -0.505f}, {0.9f, 0.12f, 0.02f}, kWoodDark)
                        .Box({0, 0.5f, 0.505f}, {0.9f, 0.12f, 0.02f}, kWoodDark)
                        .Box({-0.505f, 0.5f, 0}, {0.02f, 0.12f, 0.9f}, kWoodDark)
                        .Box({0.505f, 0.5f, 0}, {0.02f, 0.12f, 0.9f}, kWoodDark));
  Node crate("Crate");
  crate.Tag("Environment").Layer("Environment");
  crate.Draw("meshes/crate.mesh.json", kVertex).Box({0, 0.5f, 0}, {1, 1, 1});
  Save(out, crate);

  MeshBuilder fence;
  for (int i = 0; i < 3; ++i)
    fence.Box({-2 + i * 2.0f, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kWoodDark);
  fence.Box({0, 0.45f, 0}, {4.1f, 0.12f, 0.04f}, kPlank)
      .Box({0, 0.95f, 0}, {4.1f, 0.12f, 0.04f}, kPlank);
  out.Mesh("fence", fence);
  Node f("Fence");
  f.Tag("Environment").Layer("Environment");
  // One box covers the whole fence, so the spaces between the rails block as well.
  f.Draw("meshes/fence.mesh.json", kVertex).Box({0, 0.6f, 0}, {4.1f, 1.2f, 0.15f});
  Save(out, f);

  MeshBuilder bags;
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 5 - row % 2; ++i) {
      // Odd rows have one bag fewer and shift by half a bag, like bricks: rows 0 and 2 run from
      // -1.2 to 1.2, row 1 from -0.9 to 0.9.
      const float x = -1.2f + i * 0.6f + (row % 2) * 0.3f;
      bags.Tapered({x, 0.13f + row * 0.24f, 0}, {0.58f, 0.24f, 0.4f}, 0.5f, 0.32f, kSand);
    }
  out.Mesh("sandbags", bags);
  Node s("Sandbags");
  s.Tag("Dirt").Layer("Environment");
  s.Draw("meshes/sandbags.mesh.json", kVertex).Box({0, 0.36f, 0}, {3, 0.72f, 0.45f});
  Save(out, s);
}

void Trees(ContentWriter& out) {
  for (const bool snowy : {false, true}) {
    MeshBuilder pine;
    pine.Cylinder({0, 1.0f, 0}, 0.22f, 2, 6, 1, kBark);
    for (int i = 0; i < 3; ++i) {
      const float y = 1.4f + i * 1.5f, r = 2.0f - i * 0.5f;
      pine.Cone({0, y, 0}, r, 2.4f, 7, kPine);
      // The cap has half the cone's radius and just over half its height, and is raised by half
      // the height.
      if (snowy) pine.Cone({0, y + 1.2f, 0}, r * 0.5f, 1.25f, 7, kSnow);
    }
    const std::string name = snowy ? "tree_pine_snowy" : "tree_pine";
    out.Mesh(name, pine);
    Node t(snowy ? "TreePineSnowy" : "TreePine");
    t.Tag("Environment").Layer("Environment");
    // Only the middle of the tree collides, from the ground to 5 high; the wide branches do not.
    t.Draw("meshes/" + name + ".mesh.json", kVertex).Capsule({0, 2.5f, 0}, 0.3f, 5);
    Save(out, t);
  }
  for (const bool snowy : {false, true}) {
    MeshBuilder oak;
    // Both variants use the same shapes and seeds, so snow changes the colour of the crown but not
    // its form.
    oak.Cylinder({0, 1.4f, 0}, 0.25f, 2.8f, 6, 1, kBark)
        .Ball({0, 3.8f, 0}, {2.2f, 1.8f, 2.2f}, 4, 7, snowy ? kSnow : kLeaf, 0.12f, 3)
        .Ball({1.0f, 3.2f, 0.6f}, {1.3f, 1.1f, 1.3f}, 3, 6, snowy ? kSnow : kLeafDark, 0.12f, 4);
    const std::string name = snowy ? "tree_broadleaf_snowy" : "tree_broadleaf";
    out.Mesh(name, oak);
    Node t(snowy ? "TreeBroadleafSnowy" : "TreeBroadleaf");
    t.Tag("Environment").Layer("Environment");
    t.Draw("meshes/" + name + ".mesh.json", kVertex).Capsule({0, 2, 0}, 0.35f, 4);
    Save(out, t);
  }
}

void Rocks(ContentWriter& out) {
  struct Rock {
    const char* name;
    Vector3 radii;
    std::uint32_t seed;
  };
  const Rock rocks[] = {{"RockSmall", {0.9f, 0.6f, 0.8f}, 5}, {"RockLarge", {1.9f, 1.3f, 1.6f}, 9}};
  for (const auto& r : rocks) {
    // The name is chosen by size: 0.9 gives small, 1.9 gives large. A further rock would share one
    // of these two names unless this choice is extended.
    const std::string mesh = std::string("rock_") + (r.radii.x < 1 ? "small" : "large");
    // The main ball's centre is at 0.6 of its height radius, so the bottom is buried: RockSmall
    // goes 0.24 below the ground. The second ball takes the next seed to get bumps of its own.
    out.Mesh(mesh, MeshBuilder()
                       .Ball({0, r.radii.y * 0.6f, 0}, r.radii, 4, 7, kRock, 0.18f, r.seed)
                       .Ball({r.radii.x * 0.5f, r.radii.y * 0.3f, r.radii.z * 0.3f}, r.radii * 0.5f,
                             3, 5, kRockDark, 0.2f, r.seed + 1));
    Node n(r.name);
    n.Tag("Concrete").Layer("Environment");
    // The box is 1.6 radii wide instead of the full 2, so its corners stand out less from the
    // rounded rock.
    n.Draw("meshes/" + mesh + ".mesh.json", kVertex).Box({0, r.radii.y * 0.6f, 0}, r.radii * 1.6f);
    Save(out, n);
  }
}

void Flagstock(ContentWriter& out) {
  out.Mesh("flagstock", MeshBuilder()
                            .Cylinder({0, 0.15f, 0}, 0.6f, 0.3f, 8, 1, kConcreteDark)
                            .Cylinder({0, 4.15f, 0}, 0.06f, 7.7f, 6, 1, kPole)
                            .Ball({0, 8.05f, 0}, {0.1f, 0.1f, 0.1f}, 3, 5, kBrass));
  // The cloth hangs from its left edge, which sits on the pole.
  out.Mesh("flag", MeshBuilder()
                       .Panel({0.9f, -0.55f, 0}, 1.8f, 1.1f, kWhite)
                       .Box({0.9f, -0.55f, 0}, {0.04f, 1.1f, 0.01f}, kWhite));
  Node n("Flagstock");
  n.Tag("Environment").Layer("Environment");
  n.Draw("meshes/flagstock.mesh.json", kVertex).Capsule({0, 4, 0}, 0.15f, 8);
  // The flag runs between these two points as the control point changes hands.
  n.Child("FlagTop").At({0.07f, 7.8f, 0});
  // Set just outside the pole's radius of 0.06. The cloth is 1.1 high, so at this point its lower
  // edge is at 0.5, clear of the base, which ends at 0.3.
  n.Child("FlagBottom").At({0.07f, 1.6f, 0});
  // A child with its own mesh and material, so it can move and change apart from the pole. It
  // starts at the same place as FlagTop; keep the two equal.
  n.Child("Flag")
      .At({0.07f, 7.8f, 0})
      .Draw("meshes/flag.mesh.json", "materials/flag_white.material.json");
  Save(out, n);
}

void AmmoBox(ContentWriter& out) {
  out.Mesh("ammo_box", MeshBuilder()
                           .Box({0, 0.22f, 0}, {0.9f, 0.44f, 0.5f}, kAmmoGreen)
                           .Box({0, 0.47f, 0}, {0.94f, 0.06f, 0.54f}, kArmyDark)
                           .Box({0, 0.25f, -0.255f}, {0.3f, 0.12f, 0.02f}, kGasYellow)
                           .Box({-0.47f, 0.3f, 0}, {0.04f, 0.06f, 0.2f}, kGunDark)
                           .Box({0.47f, 0.3f, 0}, {0.04f, 0.06f, 0.2f}, kGunDark));
  Node n("AmmoBox");
  // The pick-up zone sits on the trigger layer, which bullets pass through.
  n.Tag("AmmoBox").Layer("Trigger");
  // The zone reaches 1.25 from the middle, well past the box itself, so it can be entered without
  // touching the box.
  n.Draw("meshes/ammo_box.mesh.json", kVertex).Box({0, 0.8f, 0}, {2.5f, 1.6f, 2.5f}, true);
  // The root's tag and layer serve the pick-up zone, so the solid body needs a child with its own.
  // Its height of 0.5 matches the top of the lid.
  n.Child("Solid").Tag("Metal").Layer("Environment").Box({0, 0.25f, 0}, {0.94f, 0.5f, 0.54f});
  n.Sound("sounds/reload.wav", false, false, 0.8f, 20);
  Save(out, n);
}

// The common base for the fire and smoke of the explosive props; callers override what differs and
// inherit the rest. Rate times lifetime gives the particles alive at once, here 40 * 0.5 = 20.
// Keep that below the default maxParticles of 64 when changing either.
ParticleLook Flame(std::uint32_t seed) {
  ParticleLook f;
  f.looping = true;
  // Nothing burns until it is started, so effects on a wreck have to turn this back on.
  f.playOnAwake = false;
  f.duration = 1;
  f.rate = 40;
  f.lifetime = 0.5f;
  f.speed = 4;
  f.size = 0.3f;
  f.endSize = 0.8f;
  f.color = {1, 0.75f, 0.3f, 1};
  f.endColor = {0.9f, 0.25f, 0.05f, 0};
  f.cone = 12;
  f.seed = seed;
  return f;
}

void ExplosiveProps(ContentWriter& out) {
  for (const bool wreck : {false, true}) {
    const Color32 paint = wreck ? kWreck : kBarrelRed;
    MeshBuilder m;
    if (wreck) {
      m.Tapered({0, 0.25f, 0}, {0.66f, 0.5f, 0.6f}, 0.5f, 0.7f, paint)
          .Cylinder({0, 0.05f, 0}, 0.3f, 0.1f, 10, 1, kSoot);
    } else {
      m.Cylinder({0, 0.45f, 0}, 0.3f, 0.9f, 10, 1, paint)
          .Cylinder({0, 0.3f, 0}, 0.31f, 0.04f, 10, 1, kGunDark)
          .Cylinder({0, 0.6f, 0}, 0.31f, 0.04f, 10, 1, kGunDark)
          .Box({0, 0.45f, -0.3f}, {0.24f, 0.2f, 0.02f}, kGasYellow)
          .Cylinder({0.15f, 0.91f, 0}, 0.04f, 0.03f, 6, 1, kGunDark);
    }
    const std::string mesh = wreck ? "barrel_wreck" : "barrel";
    out.Mesh(mesh, m);
    Node n(wreck ? "ExplosiveBarrelWreck" : "ExplosiveBarrel");
    // The wreck loses the special tag, so a lookup by the ExplosiveBarrel tag finds intact barrels
    // only.
    n.Tag(wreck ? "Metal" : "ExplosiveBarrel").Layer("Environment");
    // The wreck's capsule is exactly as high as it is wide, 0.64 against a radius of 0.32, which
    // makes it a sphere.
    n.Draw("meshes/" + mesh + ".mesh.json", "materials/vertex_metal.material.json")
        .Capsule({0, wreck ? 0.25f : 0.45f, 0}, 0.32f, wreck ? 0.64f : 0.9f);
    if (wreck) {
      ParticleLook smoke = Flame(61);
      // A wreck smokes from the moment it appears. Looping, duration and cone still come from
      // Flame.
      smoke.playOnAwake = true;
      smoke.rate = 5;
      smoke.lifetime = 3;
      smoke.speed = 1;
      smoke.size = 0.5f;
      smoke.endSize = 2;
      smoke.color = {0.15f, 0.15f, 0.15f, 0.6f};
      smoke.endColor = {0.4f, 0.4f, 0.4f, 0};
      // Particles leave along the forward axis, so the turn of -90 about x sends them upwards.
      n.Child("Smoke").At({0, 0.5f, 0}, {-90, 0, 0}).Add(Particles(smoke));
    } else {
      n.Sound("sounds/explosion.wav", false, false, 1, 400);
    }
    Save(out, n);
  }
  for (const bool wreck : {false, true}) {
    const Color32 paint = wreck ? kWreck : kGasYellow;
    MeshBuilder m;
    // The tank lies along x. Its 2.2 long cylinder and the two end caps, each 0.25 deep, add up to
    // 2.7, the height of the capsule below.
    m.Cylinder({0, 0.9f, 0}, 0.55f, 2.2f, 10, 0, paint)
        .Ball({-1.1f, 0.9f, 0}, {0.25f, 0.55f, 0.55f}, 3, 10, paint)
        .Ball({1.1f, 0.9f, 0}, {0.25f, 0.55f, 0.55f}, 3, 10, paint)
        .Box({-0.7f, 0.2f, 0}, {0.12f, 0.4f, 0.9f}, kGunDark)
        .Box({0.7f, 0.2f, 0}, {0.12f, 0.4f, 0.9f}, kGunDark)
        .Cylinder({0, 1.5f, 0}, 0.08f, 0.14f, 6, 1, wreck ? kSoot : kGunLight);
    if (wreck) m.Box({0.2f, 1.2f, -0.45f}, {0.7f, 0.4f, 0.2f}, kSoot);
    const std::string mesh = wreck ? "gas_tank_wreck" : "gas_tank";
    out.Mesh(mesh, m);
    Node n(wreck ? "GasTankWreck" : "GasTank");
    n.Tag(wreck ? "Metal" : "GasTank").Layer("Environment");
    n.Draw("meshes/" + mesh + ".mesh.json", "materials/vertex_metal.material.json")
        .Capsule({0, 0.9f, 0}, 0.56f, 2.7f, 0);
    if (!wreck) {
      // The game moves the tank itself while it burns and flies, so its body stays kinematic.
      n.Body(300, true, false);
      // Sits at the valve on top and faces up. The flame keeps Flame's setting and waits to be
      // started.
      Node& leak = n.Child("Leak")
                       .At({0, 1.55f, 0}, {-90, 0, 0})
                       .Add(Particles(Flame(71)))
                       .PointLight({1, 0.6f, 0.2f, 1}, 2, 10, false)
                       .Sound("sounds/flame_hiss.wav", true, false, 0.9f, 80);
      ParticleLook smoke = Flame(73);
      smoke.rate = 12;
      smoke.lifetime = 2.5f;
      smoke.speed = 1.5f;
      smoke.size = 0.4f;
      smoke.endSize = 1.8f;
      smoke.color = {0.2f, 0.2f, 0.2f, 0.7f};
      smoke.endColor = {0.45f, 0.45f, 0.45f, 0};
      // The offset is in the leak's turned frame, where +z points up, so the smoke starts 0.3
      // above the flame and needs no turn of its own. It waits to be started as well.
      leak.Child("Smoke").At({0, 0, 0.3f}).Add(Particles(smoke));
      // Every knock on the tank sounds.
      n.Sound("sounds/impact_metal.wav", false, false, 1, 60);
    } else {
      // Keeps Flame's colours and short lifetime, so despite the child's name this is a small,
      // thin fire that starts by itself.
      ParticleLook smoulder = Flame(72);
      smoulder.playOnAwake = true;
      smoulder.rate = 10;
      smoulder.size = 0.2f;
      n.Child("Smoke").At({0, 1.4f, 0}, {-90, 0, 0}).Add(Particles(smoulder));
    }
    Save(out, n);
  }
}

}  // namespace

// The groups do not use each other's results, so one can be added or moved without regard to the
// rest, as long as its mesh and prefab names are new.
void BuildScenery(ContentWriter& out) {
  Buildings(out);
  Props(out);
  Trees(out);
  Rocks(out);
  Flagstock(out);
  AmmoBox(out);
  ExplosiveProps(out);
}

}  // namespace engine
