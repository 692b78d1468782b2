/*
 * Steps particle systems and trails by known amounts of time and checks how many particles or
 * points exist and where. Simulate moves a system by hand, while trails grow as the world's frames
 * pass.
 */
#include <gtest/gtest.h>

#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/RenderingModule.h"
#include "engine/rendering/TrailRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(ParticleSystem, BurstsRateLifetimeAndTheEndOfANonLoopingRun) {
  TestWorld w;
  InstallRendering(*w, {});
  GameObject& object = w->CreateGameObject("Sparks");
  auto& ps = object.AddComponent<ParticleSystem>();  // plays on awake
  EXPECT_TRUE(ps.isPlaying());
  // Adding the component already started it with default settings, so it is stopped and emptied
  // before the settings are changed.
  ps.Stop();
  ps.Clear();
  ps.looping = false;
  ps.duration = 1;
  ps.emissionRate = 10;
  ps.startLifetime = 0.5f;
  ps.startSize = 1;
  ps.endSize = 0;
  ps.gravityModifier = 1;
  ps.bursts = {{0, 5}, {0.5f, 3}};
  w.Frames(1);
  EXPECT_FALSE(ps.isPlaying());

  ps.Play();
  EXPECT_EQ(ps.particleCount(), 5u) << "the burst at time 0 goes off at once";
  ps.Simulate(0.25f);
  EXPECT_EQ(ps.particleCount(), 5u + 2u) << "10 a second for a quarter second, rounded down";
  const auto& first = ps.particles().front();
  EXPECT_LT(first.velocity.y, 0) << "gravity pulls";
  EXPECT_NEAR(ps.SizeAt(first), 0.5f, 1e-5f) << "size over life";
  ps.Simulate(0.3f);  // past the second burst; the first particles die at 0.5 s
  // At 0.55 s the opening burst of 5 is dead. Left are the 2 emitted earlier, 3 more from the rate
  // (10 * 0.55 = 5 rounded down, less 2) and the second burst of 3.
  EXPECT_EQ(ps.particleCount(), 2u + 3u + 3u);
  ps.Simulate(0.5f);  // the run ends at 1 s
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "particles in the air live on";
  // The last particle can be born at 1 s and lives half a second; the clock now stands at 1.65 s.
  ps.Simulate(0.6f);
  EXPECT_FALSE(ps.isPlaying());

  // Looping restarts the cycle and its bursts; Stop lets the particles die out.
  ps.looping = true;
  ps.emissionRate = 0;
  ps.Play();
  ps.Simulate(1.05f);
  // The count belongs to one step of 1.05 s, which passes both bursts at once; the 5 from Play
  // have outlived their 0.5 s.
  EXPECT_EQ(ps.particleCount(), 3u + 5u) << "the 0.5 s burst, then the next cycle's start burst";
  ps.Stop();
  ps.Simulate(1);
  EXPECT_EQ(ps.particleCount(), 0u);

  // The cap holds.
  ps.maxParticles = 4;
  ps.Emit(10);
  EXPECT_EQ(ps.particleCount(), 4u);
}

TEST(ParticleSystem, AnEmissionBoxSpreadsTheStartsOverTheTurnedBox) {
  TestWorld w;
  InstallRendering(*w, {});
  GameObject& object = w->CreateGameObject("Snow");
  object.transform().SetPositionAndRotation({10, 8, 0}, Quaternion::Euler(90, 0, 0));
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.Stop();
  ps.Clear();
  ps.maxParticles = 500;
  // These are half sizes. The turn about x lays the box's y along world z and its z along world y,
  // so starts lie within 5 to 15 in x, -3 to 3 in z and 7.5 to 8.5 in y.
  ps.emissionBox = {5, 3, 0.5f};  // turned to lie flat: 10 m along x, 6 m along z
  ps.Emit(500);
  Vector3 min = ps.particles().front().position, max = min;
  for (const auto& p : ps.particles()) {
    min = Vector3::Min(min, p.position);
    max = Vector3::Max(max, p.position);
    EXPECT_LT(p.velocity.y, 0) << "emitted along the box's forward, down";
  }
  EXPECT_NEAR(min.x, 5, 0.3f);
  EXPECT_NEAR(max.x, 15, 0.3f);
  EXPECT_NEAR(min.z, -3, 0.3f);
  EXPECT_NEAR(max.z, 3, 0.3f);
  EXPECT_GE(min.y, 7.5f - 1e-4f);
  EXPECT_LE(max.y, 8.5f + 1e-4f);
}

TEST(TrailRenderer, KeepsTheLastSecondsOfItsPath) {
  TestWorld w;
  InstallRendering(*w, {});
  GameObject& object = w->CreateGameObject("Tracer");
  auto& trail = object.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  for (int i = 0; i < 60; ++i) {
    // Half a metre per frame is more than minVertexDistance, so each frame leaves a point; the
    // last is 59 * 0.5 = 29.5.
    object.transform().SetPosition({i * 0.5f, 0, 0});
    w.Frames(1);
  }
  const auto& points = trail.points();
  ASSERT_GE(points.size(), 2u);
  EXPECT_TRUE(points.back().position == (Vector3{29.5f, 0, 0}));
  EXPECT_LE(w->time().time - points.front().born, 0.5 + 1.0 / 60 + 1e-6);
  // Half a second holds 30 frames, with two points to spare for the ends.
  EXPECT_LE(points.size(), 32u);
  // Standing still adds nothing but the moving head.
  const auto before = points.size();
  w.Frames(3);
  EXPECT_LE(trail.points().size(), before);
}
