/*
 * Measures what the audio system mixes by rendering it into a buffer and comparing the loudness of
 * the two channels. A test sets up sources and listeners, runs a world frame so that the mixer
 * learns of the change, and then calls Listen. The checks compare one ear with the other or with
 * an earlier reading, and use absolute limits only to tell sound from silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "support/TestWorld.h"

using engine::AudioSource;
using engine::Vector3;

namespace {

struct Loudness {
  float left = 0, right = 0;
};

// The sound mixed into memory through OpenAL Soft's loopback device: what a listener hears.
class MixTest : public ::testing::Test {
 protected:
  MixTest() : audio(engine::InstallAudio(*w, {.loopback = true})) {
    engine::SynthPatch tone;
    // Without attack, decay or release the tone keeps one level, so two readings differ only
    // through what the test changed. It must also be long enough for a test that listens many
    // times, since each Listen renders further into it.
    tone.layers.push_back({.frequency = 440, .duration = 2, .attack = 0, .decay = 0, .release = 0});
    clip = std::make_shared<engine::AudioClip>(engine::AudioSynth().Render("tone", tone));
    ear = &w->CreateGameObject("Ear").AddComponent<engine::AudioListener>();
  }

  // Leaves the source stopped; the test calls Play. The component belongs to its game object in
  // the world, so the reference is good only until that object is destroyed.
  AudioSource& Source(Vector3 position, float spatialBlend) {
    auto& object = w->CreateGameObject("Source");
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<AudioSource>();
    source.spatialBlend = spatialBlend;
    source.SetClip(clip);
    return source;
  }

  // Root mean square per channel, after the mixer has settled.
  Loudness Listen() {
    // Room for 8192 stereo frames, left and right samples alternating.
    std::vector<float> buffer(2 * 8192);
    audio.RenderLoopback(buffer);
    Loudness l;
    // Starts at index 8192, which skips the first 4096 frames. The index must be even, or left and
    // right would swap.
    const std::size_t from = buffer.size() / 2;
    for (std::size_t i = from; i < buffer.size(); i += 2) {
      l.left += buffer[i] * buffer[i];
      l.right += buffer[i + 1] * buffer[i + 1];
    }
    const float n = static_cast<float>((buffer.size() - from) / 2);
    return {std::sqrt(l.left / n), std::sqrt(l.right / n)};
  }

  // Has to be declared before `audio`, since members are initialised in this order and
  // InstallAudio needs the world.
  TestWorld w;
  engine::AudioSystem& audio;
  std::shared_ptr<const engine::AudioClip> clip;
  engine::AudioListener* ear = nullptr;
};

TEST_F(MixTest, PlacementDecidesTheLouderEar) {
  ASSERT_TRUE(audio.hasDevice()) << "OpenAL Soft's loopback device";
  enum Side { Left, Centre, Right };
  // With no turn, +x is to the right and +z ahead. Turning the listener by 90 degrees makes it
  // face +x, so a source at +z ends up on its left; at 180 degrees a source at +x does too.
  const struct {
    const char* what;
    Vector3 position;
    float blend;
    float earYaw;
    Side louder;
  } cases[] = {
      {"3D to the right", {5, 0, 0}, 1, 0, Right},
      {"3D to the left", {-5, 0, 0}, 1, 0, Left},
      {"2D to the right is centred", {5, 0, 0}, 0, 0, Centre},
      {"3D ahead", {0, 0, 5}, 1, 0, Centre},
      {"right of a listener turned round", {5, 0, 0}, 1, 180, Left},
      {"ahead of a listener turned right", {0, 0, 5}, 1, 90, Left},
  };
  for (const auto& c : cases) {
    // The listener is shared by the cases, so its direction is set anew in each one.
    ear->transform().SetEulerAngles({0, c.earYaw, 0});
    AudioSource& source = Source(c.position, c.blend);
    source.Play();
    w->Frame(1.0f / 60);
    const Loudness l = Listen();
    // Guards the Centre case, which two silent channels would satisfy as well.
    EXPECT_GT(l.left + l.right, 0.05f) << c.what;
    switch (c.louder) {
      case Left:
        EXPECT_GT(l.left, 2 * l.right) << c.what;
        break;
      case Right:
        EXPECT_GT(l.right, 2 * l.left) << c.what;
        break;
      case Centre:
        EXPECT_NEAR(l.left, l.right, 0.02f * (l.left + l.right)) << c.what;
        break;
    }
    // Removed at once, so that this source isn't mixed into the next case.
    w->DestroyImmediate(source.gameObject());
  }
}

TEST_F(MixTest, SilentWhenStoppedPausedMutedOrVolumeZero) {
  AudioSource& source = Source({0, 0, 2}, 1);
  source.Play();
  w->Frame(1.0f / 60);
  const float playing = Listen().left;
  ASSERT_GT(playing, 0.05f);

  // The functions take the world as well because the master volume belongs to it and not to a
  // source. They capture nothing, as plain function pointers require.
  const struct {
    const char* what;
    void (*silence)(AudioSource&, engine::World&);
    void (*restore)(AudioSource&, engine::World&);
  } cases[] = {
      {"stopped", [](AudioSource& s, engine::World&) { s.Stop(); },
       [](AudioSource& s, engine::World&) { s.Play(); }},
      {"paused", [](AudioSource& s, engine::World&) { s.Pause(); },
       [](AudioSource& s, engine::World&) { s.UnPause(); }},
      {"muted", [](AudioSource& s, engine::World&) { s.mute = true; },
       [](AudioSource& s, engine::World&) { s.mute = false; }},
      {"master volume 0",
       [](AudioSource&, engine::World& world) { engine::AudioListener::SetVolume(world, 0); },
       [](AudioSource&, engine::World& world) { engine::AudioListener::SetVolume(world, 1); }},
  };
  for (const auto& c : cases) {
    c.silence(source, *w);
    w->Frame(1.0f / 60);
    const Loudness l = Listen();
    EXPECT_LT(l.left + l.right, 1e-4f) << c.what;
    // Undone before the next case, so each one starts from an audible source and shows that the
    // silence came from its own change.
    c.restore(source, *w);
    w->Frame(1.0f / 60);
    // Half the first reading is enough: the point is that sound returns, not its exact level.
    EXPECT_GT(Listen().left, 0.5f * playing) << "back after " << c.what;
  }
}

TEST_F(MixTest, FarSourcesAreQuieterOnlyIn3D) {
  AudioSource& source = Source({0, 0, 1}, 1);
  source.Play();
  w->Frame(1.0f / 60);
  const float near = Listen().left;
  source.transform().SetPosition({0, 0, 10});
  w->Frame(1.0f / 60);
  const float far = Listen().left;
  // Dividing by the near reading cancels the tone's own level and leaves the distance factor, 1/10
  // = 0.1.
  EXPECT_NEAR(far / near, 0.1f, 0.02f) << "minDistance 1 / 10 m";
  // The source stays 10 m away, so the return to the near level shows that distance no longer
  // counts.
  source.spatialBlend = 0;
  w->Frame(1.0f / 60);
  EXPECT_NEAR(Listen().left / near, 1, 0.05f);
}

TEST_F(MixTest, DisabledListenerHandsOverToThePreviousOne) {
  // Enabled after the fixture's listener, so it takes over. It faces backwards, which puts the
  // source at +x on its left and lets the louder ear tell which listener is in use.
  auto& turned = w->CreateGameObject("Turned").AddComponent<engine::AudioListener>();
  turned.transform().SetEulerAngles({0, 180, 0});
  AudioSource& source = Source({5, 0, 0}, 1);
  source.Play();
  w->Frame(1.0f / 60);
  Loudness l = Listen();
  EXPECT_GT(l.left, 2 * l.right) << "heard by the listener facing back";
  turned.SetEnabled(false);
  w->Frame(1.0f / 60);
  l = Listen();
  EXPECT_GT(l.right, 2 * l.left) << "heard by the first listener again";
}

}  // namespace
