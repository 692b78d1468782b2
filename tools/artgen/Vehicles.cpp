// Tank, jeep and helicopter with their seats, exit points, moving parts (turret, barrel,
// wheels, rotors) and burnt-out wrecks.
#include <string>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "MeshBuilder.h"
#include "Node.h"
#include "Palette.h"
#include "Particles.h"

namespace engine {

namespace {

using namespace palette;

// Writes the meshes and prefabs of three vehicles, each once whole and once burnt out.
// BuildVehicles() calls one function per vehicle with a wreck flag, which picks the colours, the
// mesh name prefix, the tags and the nodes to add. Each function first writes its meshes, then
// builds a node tree that draws them by path, and ends by saving that tree as a prefab. Meshes and
// nodes are tied together only by these strings, so a mesh name must change in both places. Left
// is negative x, y is up and the front faces positive z.
const std::string kPaint = "materials/vertex_metal.material.json";
const std::string kVertex = "materials/vertex.material.json";

// Colours of a whole vehicle, swapped for soot and rust on its wreck.
struct Paint {
  // kArmy and kBurnt fill these fields by position, so changing their order recolours the vehicles
  // without a compile error.
  Color32 main, dark, tyre, detail;
};
constexpr Paint kArmy{kArmyGreen, kArmyDark, kTyre, kHub};
constexpr Paint kBurnt{kWreck, kSoot, kSoot, kWreckRust};

// The root's name becomes the file name: "JeepWreck" goes to prefabs/JeepWreck.prefab.json, so two
// roots with one name would share a path. Call it last, as ToJson() can only write the nodes added
// so far.
void Save(ContentWriter& out, const Node& n) {
  out.Json("prefabs/" + n.name() + ".prefab.json", n.ToJson());
}

// Burning wrecks smoke for as long as they lie there.
void Smoke(Node& n, const Vector3& at, std::uint32_t seed) {
  // At 6 puffs a second living 4 s, about 24 are in the air at once. Each grows from 1 to 4 while
  // its alpha falls from 0.7 to 0, so it thins out and doesn't pop away.
  ParticleLook smoke;
  smoke.looping = true;
  smoke.duration = 2;
  smoke.rate = 6;
  smoke.lifetime = 4;
  smoke.speed = 1.5f;
  smoke.size = 1;
  smoke.endSize = 4;
  smoke.color = {0.15f, 0.14f, 0.13f, 0.7f};
  smoke.endColor = {0.4f, 0.4f, 0.4f, 0};
  smoke.gravity = -0.02f;
  smoke.cone = 15;
  smoke.seed = seed;
  // Fire starts as a copy, so it shares the smoke's looping, duration, speed, gravity and cone,
  // and changing those above alters both. Its particles shrink and die early: 14 a second for 0.6
  // s leaves about 8 alive, close to the source.
  ParticleLook fire = smoke;
  fire.rate = 14;
  fire.lifetime = 0.6f;
  fire.size = 0.7f;
  fire.endSize = 0.2f;
  fire.color = {1, 0.6f, 0.2f, 1};
  fire.endColor = {1, 0.2f, 0.05f, 0};
  // A different seed keeps the flames from repeating the smoke's random pattern. One call
  // therefore uses two seeds, 31 and 32 for the tank, so leave a gap between callers.
  fire.seed = seed + 1;
  n.Child("Smoke").At(at, {-90, 0, 0}).Add(Particles(smoke));
  n.Child("Fire").At(at, {-90, 0, 0}).Add(Particles(fire)).PointLight({1, 0.55f, 0.2f, 1}, 1.5f, 8);
}

// Both cylinders lie along x, the axle, centred on the origin, so the node that draws the mesh
// places it and can spin it. The hub is 0.02 wider than the tyre and stands 0.01 proud on each
// side; at equal width the end faces would coincide and flicker.
MeshBuilder WheelMesh(float radius, float width, const Paint& p) {
  MeshBuilder m;
  m.Cylinder({0, 0, 0}, radius, width, 10, 0, p.tyre)
      .Cylinder({0, 0, 0}, radius * 0.55f, width + 0.02f, 6, 0, p.detail);
  return m;
}

// The hull is modelled in root space, but turret and barrel are modelled round their own pivots,
// so turning their nodes swings them in place. The deck tops out at 1.45 + 0.15 = 1.6, which is
// the height of the Turret node; change one and the turret floats or sinks.
void Tank(ContentWriter& out, bool wreck) {
  const Paint& p = wreck ? kBurnt : kArmy;
  const std::string m = wreck ? "tank_wreck_" : "tank_";
  out.Mesh(m + "hull", MeshBuilder()
                           .Box({0, 0.95f, 0}, {2.6f, 0.7f, 6.2f}, p.main)
                           .Tapered({0, 1.45f, 0.2f}, {3.4f, 0.3f, 5.4f}, 3.2f, 5.0f, p.main)
                           .Tapered({0, 0.95f, 3.25f}, {2.6f, 0.7f, 0.4f}, 2.6f, 0.1f, p.dark)
                           .Box({-1.3f, 1.7f, -2.5f}, {0.5f, 0.2f, 0.8f}, p.dark)
                           .Box({1.3f, 1.7f, -2.5f}, {0.5f, 0.2f, 0.8f}, p.dark)
                           .Box({0, 1.55f, -2.75f}, {2.2f, 0.3f, 0.2f}, p.detail));
  for (int side = 0; side < 2; ++side) {
    // Unlike the jeep's wheels, the tracks have their sideways offset baked into the mesh. Their
    // nodes stay at the origin, as an offset there would be added on top.
    const float x = side == 0 ? -1.45f : 1.45f;
    MeshBuilder track;
    track.Box({x, 0.55f, 0}, {0.7f, 0.9f, 6.4f}, kTrack)
        .Tapered({x, 0.35f, 3.35f}, {0.7f, 0.5f, 0.6f}, 0.7f, 0.2f, kTrack);
    for (int i = 0; i < 6; ++i)
      track.Cylinder({x * 1.18f, 0.5f, -2.5f + i * 1.0f}, 0.36f, 0.1f, 8, 0, p.detail);
    out.Mesh(m + (side == 0 ? "track_left" : "track_right"), track);
  }
  out.Mesh(m + "turret", MeshBuilder()
                             .Tapered({0, 0.4f, 0}, {2.5f, 0.8f, 3.2f}, 2.0f, 2.6f, p.main)
                             .Box({0.6f, 0.95f, -0.4f}, {0.7f, 0.3f, 0.7f}, p.dark)
                             .Cylinder({-0.5f, 0.9f, -0.6f}, 0.35f, 0.2f, 8, 1, p.dark)
                             .Box({0, 0.45f, -1.8f}, {1.8f, 0.6f, 0.5f}, p.main));
  out.Mesh(m + "barrel", MeshBuilder()
                             .Box({0, 0, 0.2f}, {0.5f, 0.5f, 0.6f}, p.dark)
                             .Cylinder({0, 0, 1.9f}, 0.1f, 3.2f, 8, 2, p.main)
                             .Cylinder({0, 0, 2.2f}, 0.16f, 0.5f, 8, 2, p.dark)
                             .Cylinder({0, 0, 3.5f}, 0.14f, 0.25f, 8, 2, p.dark));

  Node root(wreck ? "TankWreck" : "Tank");
  root.Tag(wreck ? "Metal" : "Vehicle").Layer(wreck ? "Environment" : "Vehicle");
  root.Box({0, 1.05f, 0}, {3.4f, 1.5f, 6.6f});
  // A wreck keeps the collider but gets no body, engine sound or zone to enter. The zone reaches 3
  // to each side against the hull's 1.7, so it can be entered from beside the tank.
  if (!wreck) {
    root.Body(30000, false, true).Sound("sounds/engine_tank.wav", true, false, 0.8f, 150);
    root.Child("EnterZone").Tag("Vehicle").Layer("Trigger").Box({0, 1.5f, 0}, {6, 3, 8.5f}, true);
  }
  root.Child("Hull").Draw("meshes/" + m + "hull.mesh.json", kPaint);
  root.Child("TrackLeft").Draw("meshes/" + m + "track_left.mesh.json", kVertex);
  root.Child("TrackRight").Draw("meshes/" + m + "track_right.mesh.json", kVertex);
  Node& turret = root.Child("Turret").At({0, 1.6f, -0.3f}, wreck ? Vector3{0, 25, 0} : Vector3{});
  // The turret has its own box so that its collider turns with it. The root's box covers the hull
  // and reaches up to 1.05 + 0.75 = 1.8.
  turret.Draw("meshes/" + m + "turret.mesh.json", kPaint)
      .Box({0, 0.45f, -0.2f}, {2.5f, 0.9f, 3.2f});
  turret.Tag(wreck ? "Metal" : "Vehicle");
  Node& barrel = turret.Child("Barrel").At({0, 0.5f, 1.4f}, wreck ? Vector3{8, 0, 0} : Vector3{});
  barrel.Draw("meshes/" + m + "barrel.mesh.json", kPaint);
  if (wreck) {
    Smoke(root, {0, 2.2f, -0.5f}, 31);
  } else {
    // The muzzle ring ends at 3.5 + 0.125 = 3.625, so 3.7 puts this point just in front of it. As
    // a child of the barrel it follows both the turret's yaw and the barrel's pitch.
    Node& spawn = barrel.Child("ShellSpawn").At({0, 0, 3.7f});
    ParticleLook flash;
    flash.duration = 0.1f;
    flash.burst = 16;
    flash.lifetime = 0.25f;
    flash.speed = 8;
    flash.size = 0.8f;
    flash.endSize = 2;
    flash.color = {1, 0.8f, 0.4f, 1};
    flash.endColor = {0.5f, 0.45f, 0.4f, 0};
    flash.cone = 20;
    // Off, so that the flash doesn't go off as soon as a tank appears; it has to be played for a
    // shot.
    flash.playOnAwake = false;
    spawn.Add(Particles(flash)).Sound("sounds/shot_tank.wav", false, false, 1, 400);
    // Seat and camera hang from the turret and not from the root, so both swing round with it,
    // while raising the barrel leaves them still.
    turret.Child("DriverSeat").At({0, 0.2f, 0});
    turret.Child("CameraPoint").At({0, 2.6f, -7.5f}, {10, 0, 0});
    // At -2.8 this clears the hull collider's side at -1.7 but still lies within the zone, which
    // ends at -3.
    root.Child("ExitPoint").At({-2.8f, 0.2f, 0});
  }
  Save(out, root);
}

// One wheel mesh serves all four wheel nodes, and the windscreen has a mesh of its own because it
// is drawn with a different material from the body.
void Jeep(ContentWriter& out, bool wreck) {
  const Paint& p = wreck ? kBurnt : kArmy;
  const std::string m = wreck ? "jeep_wreck_" : "jeep_";
  MeshBuilder body;
  body.Box({0, 0.75f, 0.1f}, {1.7f, 0.5f, 3.8f}, p.main)
      .Tapered({0, 1.08f, 1.3f}, {1.6f, 0.16f, 1.2f}, 1.6f, 1.0f, p.main)
      .Box({0, 0.6f, 2.05f}, {1.6f, 0.3f, 0.15f}, p.dark)
      .Box({-0.4f, 1.1f, 0.05f}, {0.5f, 0.15f, 0.5f}, kSeat)
      .Box({0.4f, 1.1f, 0.05f}, {0.5f, 0.15f, 0.5f}, kSeat)
      .Box({-0.4f, 1.4f, -0.2f}, {0.5f, 0.6f, 0.1f}, kSeat)
      .Box({0.4f, 1.4f, -0.2f}, {0.5f, 0.6f, 0.1f}, kSeat)
      .Box({0, 1.1f, -1.2f}, {1.4f, 0.15f, 0.7f}, kSeat)
      .Box({0, 1.3f, 0.75f}, {0.36f, 0.04f, 0.3f}, kTyre)  // the dashboard
      .Box({0, 1.55f, 0.65f}, {1.6f, 0.55f, 0.05f}, p.dark)
      .Box({-0.85f, 0.95f, 1.55f}, {0.2f, 0.1f, 0.1f}, kHub)
      .Box({0.85f, 0.95f, 1.55f}, {0.2f, 0.1f, 0.1f}, kHub)
      .Cylinder({0, 1.2f, -2.05f}, 0.38f, 0.2f, 10, 2, p.tyre);
  // Mudguards, whose z values repeat those of the wheel nodes below, so move them together. Their
  // undersides at 0.95 - 0.06 = 0.89 clear the tyres, which reach up to 0.84.
  for (const float x : {-0.88f, 0.88f})
    for (const float z : {1.3f, -1.2f})
      body.Tapered({x, 0.95f, z}, {0.2f, 0.12f, 1.0f}, 0.2f, 0.9f, p.dark);
  out.Mesh(m + "body", body);
  // The name takes no prefix because the wreck has neither this mesh nor a Glass node.
  if (!wreck)
    out.Mesh("jeep_glass", MeshBuilder().Box({0, 1.55f, 0.66f}, {1.4f, 0.45f, 0.02f}, kWhite));
  out.Mesh(m + "wheel", WheelMesh(0.42f, 0.32f, p));

  Node root(wreck ? "JeepWreck" : "Jeep");
  root.Tag(wreck ? "Metal" : "Vehicle").Layer(wreck ? "Environment" : "Vehicle");
  root.Box({0, 0.95f, 0.1f}, {1.8f, 1.1f, 4.2f});
  if (!wreck) {
    root.Body(1500, false, true).Sound("sounds/engine_jeep.wav", true, false, 0.7f, 100);
    root.Child("EnterZone").Tag("Vehicle").Layer("Trigger").Box({0, 1, 0}, {4, 2.5f, 5.5f}, true);
  }
  root.Child("Body").Draw("meshes/" + m + "body.mesh.json", kPaint);
  if (!wreck)
    root.Child("Glass").Draw("meshes/jeep_glass.mesh.json", "materials/glass.material.json");
  const char* wheels[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
  for (int i = 0; i < 4; ++i) {
    // The index must match the order of the names: even is left and below 2 is front, so 1 gives x
    // 0.85 and z 1.3 for WheelFrontRight.
    const float x = i % 2 == 0 ? -0.85f : 0.85f, z = i < 2 ? 1.3f : -1.2f;
    // i % 3 runs 0, 1, 2, 0, so a wreck's wheels sink by 0, 0.1, 0.2 and 0 and it looks unevenly
    // collapsed. On a whole jeep they sit at 0.42, their own radius, and just touch the ground.
    const float sag = wreck ? 0.1f * (i % 3) : 0;
    root.Child(wheels[i]).At({x, 0.42f - sag, z}).Draw("meshes/" + m + "wheel.mesh.json", kVertex);
  }
  if (wreck) {
    Smoke(root, {0, 1.3f, 1.2f}, 41);
  } else {
    struct Seat {
      const char* name;
      Vector3 seat, exit;
    };
    const Seat seats[] = {{"DriverSeat", {-0.4f, 0.75f, 0.05f}, {-1.8f, 0.1f, 0.05f}},
                          {"PassengerSeat", {0.4f, 0.75f, 0.05f}, {1.8f, 0.1f, 0.05f}},
                          {"BackSeat", {0, 0.75f, -1.2f}, {0, 0.1f, -3}}};
    for (const auto& s : seats) {
      Node& seat = root.Child(s.name).At(s.seat);
      // The table gives both points in jeep space, but a child is placed relative to its parent,
      // hence the subtraction: the driver's exit becomes {-1.4, -0.65, 0}. This holds as long as
      // the seat itself isn't rotated or scaled.
      seat.Child("ExitPoint").At(s.exit - s.seat);
    }
    root.Child("CameraPoint").At({0, 3, -6.5f}, {12, 0, 0});
  }
  Save(out, root);
}

// The fuselage, skids, pods and nose gun form one mesh, while the rotors are separate so that they
// can turn. Points placed further down repeat coordinates from this mesh, so moving a pod or the
// gun means moving its spawn too.
void Helicopter(ContentWriter& out, bool wreck) {
  const Paint& p = wreck ? kBurnt : kArmy;
  const std::string m = wreck ? "helicopter_wreck_" : "helicopter_";
  MeshBuilder body;
  body.Tapered({0, 1.5f, 0.3f}, {2.2f, 1.8f, 4.2f}, 1.8f, 3.4f, p.main)
      .Tapered({0, 1.3f, 2.7f}, {1.9f, 1.3f, 0.9f}, 1.4f, 0.4f, p.main)
      .Box({0, 2.55f, 0}, {1.2f, 0.4f, 2}, p.dark)
      .Tapered({0, 1.85f, -3.6f}, {0.6f, 0.5f, 3.4f}, 0.35f, 3.4f, p.main)
      .Tapered({0, 2.6f, -5.6f}, {0.2f, 1.4f, 0.9f}, 0.15f, 0.5f, p.main)
      .Box({0, 1.9f, -5.2f}, {1.6f, 0.1f, 0.5f}, p.dark)
      .Box({-1.15f, 0.9f, 0.5f}, {0.05f, 0.6f, 1.8f}, p.dark)
      .Box({1.15f, 0.9f, 0.5f}, {0.05f, 0.6f, 1.8f}, p.dark);
  for (const float x : {-1.0f, 1.0f}) {
    body.Cylinder({x, 0.1f, 0.3f}, 0.06f, 3.6f, 6, 2, p.detail)
        .Box({x * 0.9f, 0.35f, 1.3f}, {0.08f, 0.5f, 0.08f}, p.detail)
        .Box({x * 0.9f, 0.35f, -0.7f}, {0.08f, 0.5f, 0.08f}, p.detail);
  }
  // Stub wings with a rocket pod at each end. The pods reach forward to 0.9 + 0.65 = 1.55, and the
  // rocket spawns share their x and y and sit at z 1.6, just clear of the front.
  for (const float x : {-1.45f, 1.45f})
    body.Box({x * 0.85f, 1.05f, 0.6f}, {0.7f, 0.06f, 0.3f}, p.dark)
        .Cylinder({x, 0.95f, 0.9f}, 0.16f, 1.3f, 8, 2, p.dark);
  body.Cylinder({0, 0.55f, 3.3f}, 0.04f, 0.7f, 6, 2, kGunDark)
      .Box({0, 0.62f, 2.95f}, {0.16f, 0.18f, 0.3f}, kGunDark);
  body.Box({-0.45f, 0.85f, 1.3f}, {0.5f, 0.2f, 0.5f}, kSeat)
      .Box({0.45f, 0.85f, 1.3f}, {0.5f, 0.2f, 0.5f}, kSeat)
      .Box({0, 0.8f, -0.4f}, {1.8f, 0.2f, 0.6f}, kSeat);
  out.Mesh(m + "body", body);
  if (!wreck)
    out.Mesh("helicopter_glass",
             MeshBuilder().Tapered({0, 1.75f, 2.5f}, {1.8f, 0.9f, 1.0f}, 1.3f, 0.5f, kWhite));
  // Modelled round the origin with the hub along y, so the node can spin about its own y axis; the
  // tail rotor's hub lies along x in the same way. Two crossed bars, each 11 long, make the four
  // blades.
  out.Mesh(m + "main_rotor", MeshBuilder()
                                 .Cylinder({0, 0, 0}, 0.15f, 0.4f, 8, 1, p.dark)
                                 .Box({0, 0.15f, 0}, {11, 0.05f, 0.3f}, p.dark)
                                 .Box({0, 0.15f, 0}, {0.3f, 0.05f, 11}, p.dark));
  out.Mesh(m + "tail_rotor", MeshBuilder()
                                 .Cylinder({0, 0, 0}, 0.08f, 0.15f, 6, 0, p.dark)
                                 .Box({0.05f, 0, 0}, {0.04f, 1.6f, 0.15f}, p.dark)
                                 .Box({0.05f, 0, 0}, {0.04f, 0.15f, 1.6f}, p.dark));

  // The flying body is a child, so the game can fly and drop it while the root stays put.
  Node root(wreck ? "HelicopterWreck" : "Helicopter");
  root.Tag(wreck ? "Metal" : "Vehicle").Layer(wreck ? "Environment" : "Vehicle");
  Node& flying = root.Child("Body");
  // Colliders, rotors, seats and weapon points all hang from this node and move with it; the root
  // has no collider of its own.
  flying.Tag(wreck ? "Metal" : "Vehicle").Box({0, 1.5f, 0.6f}, {2.3f, 2.2f, 5});
  if (!wreck) {
    flying.Body(4000, false, true);
    root.Sound("sounds/rotor.wav", true, false, 0.9f, 250);
    flying.Child("EnterZone").Tag("Vehicle").Layer("Trigger").Box({0, 1.3f, 0.5f}, {5, 3, 7}, true);
  }
  // The node is called Hull because Body is already the flying node, though the mesh it draws is
  // still named body.
  flying.Child("Hull").Draw("meshes/" + m + "body.mesh.json", kPaint);
  // The boom gets a narrow box of its own. Stretching the cabin's box back to the tail, 2.3 wide,
  // would block empty air on both sides of it.
  flying.Child("Tail").Tag(wreck ? "Metal" : "Vehicle").Box({0, 1.9f, -4.2f}, {0.6f, 0.8f, 3.4f});
  if (!wreck)
    flying.Child("Glass").Draw("meshes/helicopter_glass.mesh.json",
                               "materials/glass.material.json");
  flying.Child("MainRotor")
      .At({0, 2.8f, 0}, wreck ? Vector3{6, 20, 4} : Vector3{})
      .Draw("meshes/" + m + "main_rotor.mesh.json", kPaint);
  flying.Child("TailRotor")
      .At({0.2f, 2.7f, -5.7f})
      .Draw("meshes/" + m + "tail_rotor.mesh.json", kPaint);
  if (wreck) {
    Smoke(root, {0, 2.4f, 0}, 51);
  } else {
    struct Seat {
      const char* name;
      Vector3 seat, exit;
    };
    const Seat seats[] = {{"DriverSeat", {-0.45f, 0.95f, 1.3f}, {-2.2f, 0.1f, 1.3f}},
                          {"PassengerSeat", {0.45f, 0.95f, 1.3f}, {2.2f, 0.1f, 1.3f}},
                          {"BackSeatLeft", {-0.5f, 0.9f, -0.4f}, {-2.2f, 0.1f, -0.4f}},
                          {"BackSeatRight", {0.5f, 0.9f, -0.4f}, {2.2f, 0.1f, -0.4f}}};
    // An exit keeps its offset from its seat, {-1.7, -0.8, 0} for BackSeatLeft, and so travels
    // with the craft: it is near the ground only while the helicopter is.
    for (const auto& s : seats)
      flying.Child(s.name).At(s.seat).Child("ExitPoint").At(s.exit - s.seat);
    for (const float x : {-1.45f, 1.45f})
      flying.Child(x < 0 ? "RocketSpawnLeft" : "RocketSpawnRight").At({x, 0.95f, 1.6f});
    // Lies on the modelled nose gun. BulletSpawn comes to z 3.0 + 0.6 = 3.6, by the barrel's end
    // at 3.3 + 0.35 = 3.65.
    Node& gun = flying.Child("MachineGun").At({0, 0.55f, 3.0f});
    gun.Child("BulletSpawn").At({0, 0, 0.6f});
    gun.Sound("sounds/shot_rifle.wav", false, false, 1, 250);
    // One sound node serves both rocket spawns, which carry no sound themselves.
    flying.Child("RocketAudio").Sound("sounds/shot_rocketlauncher.wav", false, false, 1, 300);
    flying.Child("CameraPoint").At({0, 5, -12}, {15, 0, 0});
  }
  Save(out, root);
}

}  // namespace

void BuildVehicles(ContentWriter& out) {
  // The passes share nothing but the writer, and their mesh and prefab names differ, so neither
  // overwrites the other and their order doesn't matter to the contents.
  for (const bool wreck : {false, true}) {
    Tank(out, wreck);
    Jeep(out, wreck);
    Helicopter(out, wreck);
  }
}

}  // namespace engine
