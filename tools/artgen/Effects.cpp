// Bullets, thrown and fired projectiles, the explosion and the impact effects with their decals.
#include <string>

#include "ClipBuilder.h"
#include "ContentParts.h"
#include "ContentWriter.h"
#include "ControllerBuilder.h"
#include "MeshBuilder.h"
#include "Node.h"
#include "Palette.h"
#include "Particles.h"

namespace engine {

namespace {

using namespace palette;

// Writes the meshes and prefabs for ammunition in flight, the held grenade, the explosion, the hit
// effects and their stains. BuildEffects runs three independent groups; within each, a mesh goes
// out through ContentWriter, a Node is built that points at the mesh by path, and Save writes the
// node under its own name. The link between mesh and prefab is just the matching file name, so a
// mesh renamed in one place must be renamed in the other. The explosion adds a longer chain, clip
// to controller to prefab, in which each written path goes into the next file.
const std::string kVertex = "materials/vertex.material.json";
const std::string kMetal = "materials/vertex_metal.material.json";

// Builds the component as plain data for Node::Add. The end colour copies the start colour and
// drops only its alpha, so the tail fades out without shifting hue: {1, 0.92, 0.6, 0.8} ends as
// {1, 0.92, 0.6, 0}. Width tapers to zero over the same length.
Json Trail(float time, float width, const Color& color) {
  Color end = color;
  end.a = 0;
  return {{"type", "TrailRenderer"},
          {"time", ContentWriter::Round(time)},
          {"startWidth", ContentWriter::Round(width)},
          {"endWidth", 0},
          {"startColor", ContentWriter::Rgba(color)},
          {"endColor", ContentWriter::Rgba(end)},
          {"minVertexDistance", 0.2f}};
}

// The node's name decides the file, so "Bullet" lands in prefabs/Bullet.prefab.json. Two nodes
// saved under one name would aim at the same path, and scenes that place a prefab spell its name
// the same way.
void Save(ContentWriter& out, const Node& n) {
  out.Json("prefabs/" + n.name() + ".prefab.json", n.ToJson());
}

void Projectiles(ContentWriter& out) {
  out.Mesh("bullet", MeshBuilder()
                         .Cylinder({0, 0, -0.01f}, 0.005f, 0.03f, 5, 2, kBrass)
                         .Turn({0, 0, 0.005f}, {90, 0, 0})
                         .Cone({0, 0, 0.005f}, 0.005f, 0.015f, 5, kBrass));
  // A free bullet waits inactive in the pool; taking it wakes it.
  Node bullet("Bullet");
  bullet.Layer("Bullet").Inactive();
  bullet.Draw("meshes/bullet.mesh.json", kMetal)
      .Sphere({0, 0, 0}, 0.03f, true)
      .Body(0.02f, false, false)
      .Add(Trail(0.08f, 0.025f, {1, 0.92f, 0.6f, 0.8f}));
  Save(out, bullet);

  out.Mesh("grenade", MeshBuilder()
                          .Ball({0, 0, 0}, {0.035f, 0.045f, 0.035f}, 4, 7, kOlive)
                          .Cylinder({0, 0.05f, 0}, 0.012f, 0.02f, 6, 1, kGunLight)
                          .Box({0.015f, 0.03f, 0}, {0.008f, 0.05f, 0.014f}, kGunLight));
  // Thrown and fired bodies get their speed from one physics step of the game's launch force
  // (speed = force x 0.02 s / mass): their masses are chosen for the speeds wanted. A hand
  // grenade leaves at 12 to 20 m/s; its spin dies down quickly, so that it does not roll on
  // across the map.
  Node grenade("Grenade");
  grenade.Draw("meshes/grenade.mesh.json", kVertex)
      .Sphere({0, 0, 0}, 0.045f)
      .Body(2.5f, false, true, 50)
      .Sound("sounds/impact_metal.wav", false, false, 0.6f, 40);
  Save(out, grenade);

  out.Mesh("grenade40", MeshBuilder()
                            .Cylinder({0, 0, -0.01f}, 0.02f, 0.04f, 8, 2, kBrass)
                            .Turn({0, 0, 0.01f}, {90, 0, 0})
                            .Cone({0, 0, 0.01f}, 0.02f, 0.03f, 8, kOlive));
  Node gl("GrenadeProjectile");
  gl.Draw("meshes/grenade40.mesh.json", kMetal)
      .Sphere({0, 0, 0}, 0.03f)
      .Body(1, false, true)  // 24 m/s, lobbed some 60 m
      .Add(Trail(0.4f, 0.05f, {0.8f, 0.8f, 0.8f, 0.5f}));
  Save(out, gl);

  out.Mesh("rocket", MeshBuilder()
                         .Cylinder({0, 0, -0.15f}, 0.025f, 0.3f, 8, 2, kArmyGreen)
                         .Turn({0, 0, 0}, {90, 0, 0})
                         .Cone({0, 0, 0}, 0.05f, 0.16f, 8, kArmyGreen)
                         .Straight()
                         .Box({0, 0, -0.28f}, {0.12f, 0.005f, 0.05f}, kArmyDark)
                         .Box({0, 0, -0.28f}, {0.005f, 0.12f, 0.05f}, kArmyDark));
  ParticleLook exhaust;
  exhaust.looping = true;
  exhaust.duration = 1;
  exhaust.rate = 60;
  exhaust.lifetime = 0.25f;
  exhaust.speed = 2;
  exhaust.size = 0.12f;
  exhaust.endSize = 0.02f;
  exhaust.color = {1, 0.7f, 0.3f, 1};
  exhaust.endColor = {1, 0.3f, 0.1f, 0};
  exhaust.cone = 10;
  Node rocket("Rocket");
  rocket.Draw("meshes/rocket.mesh.json", kMetal)
      .Capsule({0, 0, -0.08f}, 0.05f, 0.45f, 2)
      .Body(0.02f, false, false)  // its motor's one push: 60 m/s
      .Add(Trail(0.8f, 0.12f, {0.85f, 0.85f, 0.85f, 0.6f}))
      .Sound("sounds/flame_hiss.wav", true, true, 0.7f, 80);
  rocket.Child("Exhaust")
      .At({0, 0, -0.32f}, {0, 180, 0})
      .Add(Particles(exhaust))
      .PointLight({1, 0.6f, 0.25f, 1}, 1.5f, 6);
  Save(out, rocket);

  out.Mesh("tank_shell", MeshBuilder()
                             .Cylinder({0, 0, -0.1f}, 0.05f, 0.3f, 8, 2, kGunLight)
                             .Turn({0, 0, 0.05f}, {90, 0, 0})
                             .Cone({0, 0, 0.05f}, 0.05f, 0.12f, 8, kGunDark));
  Node shell("TankShell");
  shell.Draw("meshes/tank_shell.mesh.json", kMetal)
      .Capsule({0, 0, 0}, 0.06f, 0.4f, 2)
      .Body(1, false, true)  // 100 m/s from the projectile's default force
      .Add(Trail(0.3f, 0.1f, {1, 0.9f, 0.7f, 0.6f}));
  Save(out, shell);

  out.Mesh("fp_grenade", MeshBuilder()
                             .Ball({0, 0, 0}, {0.035f, 0.045f, 0.035f}, 4, 7, kOlive)
                             .Box({0, -0.03f, -0.02f}, {0.07f, 0.07f, 0.08f}, kGlove)
                             .Turn({0, -0.03f, -0.02f}, {-25, -12, 0})
                             .Box({0.01f, -0.07f, -0.22f}, {0.08f, 0.08f, 0.34f}, kSleeve));
  Node fp("FirstPersonGrenade");
  fp.Layer("Weapon").Inactive();
  fp.Child("Model").At({0.16f, -0.16f, 0.32f}).Draw("meshes/fp_grenade.mesh.json", kVertex);
  Save(out, fp);
}

void Explosion(ContentWriter& out) {
  ParticleLook fire;
  fire.duration = 0.3f;
  fire.burst = 40;
  fire.lifetime = 0.7f;
  fire.speed = 7;
  fire.size = 1.6f;
  fire.endSize = 3.2f;
  fire.color = {1, 0.75f, 0.3f, 1};
  fire.endColor = {0.6f, 0.15f, 0.05f, 0};
  fire.cone = 80;
  fire.seed = 11;
  // Smoke and debris start as copies of the fire, so whatever they don't set below is shared: both
  // keep the 0.3 s duration, and smoke also keeps the 80 degree cone. A change to the fire above
  // this line reaches them too.
  ParticleLook smoke = fire;
  smoke.burst = 24;
  smoke.lifetime = 3;
  smoke.speed = 3;
  smoke.size = 2;
  smoke.endSize = 6;
  smoke.color = {0.25f, 0.23f, 0.22f, 0.8f};
  smoke.endColor = {0.45f, 0.45f, 0.45f, 0};
  // Gravity scales the pull downwards, so a slightly negative value lets the smoke drift up while
  // the debris, at 1, falls back.
  smoke.gravity = -0.05f;
  smoke.seed = 12;
  ParticleLook debris = fire;
  debris.burst = 30;
  debris.lifetime = 1.6f;
  debris.speed = 14;
  debris.size = 0.15f;
  debris.endSize = 0.1f;
  debris.color = {0.2f, 0.18f, 0.15f, 1};
  // Debris keeps an alpha of 0.6 to its end, so pieces stay solid and disappear when their
  // lifetime runs out instead of dissolving like the fire and smoke.
  debris.endColor = {0.2f, 0.18f, 0.15f, 0.6f};
  debris.gravity = 1;
  debris.cone = 60;
  debris.seed = 13;
  Node e("Explosion");
  // Points up, so the cones throw fire and debris into the air.
  e.Child("Fire").At({0, 0, 0}, {-90, 0, 0}).Add(Particles(fire));
  e.Child("Smoke").At({0, 0.5f, 0}, {-90, 0, 0}).Add(Particles(smoke));
  e.Child("Debris").At({0, 0, 0}, {-90, 0, 0}).Add(Particles(debris));
  // The clip below finds this child by the name "Flash"; renaming one without the other leaves the
  // light on.
  e.Child("Flash").At({0, 1, 0}).PointLight({1, 0.7f, 0.35f, 1}, 4, 18);
  e.Sound("sounds/explosion.wav", false, true, 1, 400);
  // The flash lights the scene for a moment only: a clip switches it off.
  const std::string blast =
      out.Json("animation/clips/explosion_blast.clip.json",
               ClipBuilder(0.3f, false).Show("Flash", {{0, true}, {0.3f, false}}).ToJson());
  // Layer has to come before State, because states go to the last layer added and a new builder
  // has none.
  ControllerBuilder c;
  c.Layer("Base Layer", 1).State("Blast", blast, false);
  e.Animate(out.Json("animation/controllers/explosion.controller.json", c.ToJson()));
  Save(out, e);

  // Panels stand upright by default, so both are turned 90 degrees about x to lie flat. The second
  // is smaller and also turned 45 degrees, which breaks up the square outline.
  out.Mesh("scorch_decal", MeshBuilder()
                               .Turn({0, 0, 0}, {90, 0, 0})
                               .Panel({0, 0, 0}, 3, 3, kWhite)
                               .Turn({0, 0, 0}, {90, 45, 0})
                               .Panel({0, 0.01f, 0}, 2.4f, 2.4f, kWhite));
  Node scorch("ScorchDecal");
  scorch.Draw("meshes/scorch_decal.mesh.json", "materials/scorch_decal.material.json");
  Save(out, scorch);
}

// Each table row becomes one prefab: the look varies by colour, speed, gravity and burst, while
// lifetime, sizes and cone are common to the four.
void Impacts(ContentWriter& out) {
  struct Impact {
    const char* name;
    Color color;
    float speed;
    float gravity;
    int burst;
    const char* sound;
  };
  const Impact impacts[] = {
      {"ImpactDirt", {0.42f, 0.33f, 0.22f, 1}, 3, 0.8f, 14, "impact_dirt"},
      {"ImpactMetal", {1, 0.85f, 0.5f, 1}, 6, 0.6f, 10, "impact_metal"},
      {"ImpactConcrete", {0.7f, 0.68f, 0.64f, 1}, 4, 0.5f, 12, "impact_concrete"},
      {"ImpactBlood", {0.55f, 0.04f, 0.04f, 1}, 2.5f, 0.9f, 12, "impact_flesh"},
  };
  // Seeds run 21 to 24 in table order, clear of the explosion's 11 to 13. A row inserted in the
  // middle shifts the seeds of those after it and so changes their prefabs as well.
  std::uint32_t seed = 21;
  for (const auto& i : impacts) {
    ParticleLook look;
    look.duration = 0.1f;
    look.burst = i.burst;
    look.lifetime = 0.5f;
    look.speed = i.speed;
    look.size = 0.08f;
    look.endSize = 0.2f;
    look.color = i.color;
    // Same colour with zero alpha, so particles fade without changing hue.
    look.endColor = {i.color.r, i.color.g, i.color.b, 0};
    look.gravity = i.gravity;
    look.cone = 35;
    look.seed = seed++;
    // The effect faces along the surface normal: the game turns its forward axis to it.
    Node n(i.name);
    // The std::string starts the concatenation; a literal and a const char* can't be added to each
    // other.
    n.Add(Particles(look)).Sound(std::string("sounds/") + i.sound + ".wav", false, true, 0.7f, 50);
    Save(out, n);
  }
  // A few overlapping splats read as an irregular stain from any side. They stand upright,
  // facing forward: a corpse lays its stain on the ground by tipping it back a quarter turn.
  out.Mesh("blood_decal", MeshBuilder()
                              .Panel({0, 0, 0}, 0.5f, 0.4f, kWhite)
                              .Turn({0, 0, 0}, {0, 0, 30})
                              .Panel({0.12f, -0.05f, 0.002f}, 0.3f, 0.25f, kWhite)
                              .Turn({0, 0, 0}, {0, 0, -20})
                              .Panel({-0.15f, 0.08f, 0.004f}, 0.22f, 0.3f, kWhite));
  Node decal("BloodDecal");
  decal.Draw("meshes/blood_decal.mesh.json", "materials/blood_decal.material.json");
  Save(out, decal);
}

}  // namespace

void BuildEffects(ContentWriter& out) {
  Projectiles(out);
  Explosion(out);
  Impacts(out);
}

}  // namespace engine
