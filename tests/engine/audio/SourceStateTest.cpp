#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "support/ProgramLauncher.h"
#include "support/TestWorld.h"

using engine::AudioSource;

namespace {

// Play state and time follow the engine's clock, on the null device as on a real one.
class SourceStateTest : public ::testing::Test {
 protected:
  SourceStateTest() {
    engine::InstallAudio(*w, {.silent = true});
    engine::SynthPatch half;  // 0.5 s
    half.layers.push_back({.duration = 0.5f, .attack = 0, .decay = 0, .release = 0});
    // At 1000 Hz the half second is just 500 samples; the low rate is enough because only the
    // length matters.
    clip = std::make_shared<engine::AudioClip>(engine::AudioSynth(1000).Render("half", half));
    source = &w->CreateGameObject("S").AddComponent<AudioSource>();
    source->SetClip(clip);
  }
  // Runs 50 frames per second, so 0.3 s is 15 frames. Rounding matters because a product just
  // below a whole number would lose a frame if it were cut off.
  void Seconds(float s) { w.Frames(static_cast<int>(std::lround(s * 50)), 0.02f); }

  TestWorld w;
  std::shared_ptr<const engine::AudioClip> clip;
  // Owned by the world; not to be used once another scene has replaced the fixture's objects.
  AudioSource* source = nullptr;
};

TEST_F(SourceStateTest, PlaysToItsEndUnlessLooping) {
  EXPECT_FALSE(source->isPlaying()) << "added after the object woke, so no play on awake";
  source->Play();
  Seconds(0.3f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-3f);
  // 0.6 s in all is past the end at 0.5 s, which stops the source and puts its time back to 0.
  Seconds(0.3f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);

  source->loop = true;
  source->Play();
  Seconds(0.7f);
  EXPECT_TRUE(source->isPlaying());
  // Looping wraps the time around: 0.7 - 0.5 = 0.2.
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
}

TEST_F(SourceStateTest, PitchAndTimeScale) {
  source->pitch = 2;
  source->Play();
  Seconds(0.2f);
  // Time counts in the clip, not on the clock: 0.2 s at double pitch covers 0.4 s of it.
  EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
  // Sound keeps going while the game's time stands still; the game mutes it itself.
  w->SetTimeScale(0);
  // Another 0.1 s covers 0.2 s of the clip, and 0.4 + 0.2 is past its end at 0.5.
  Seconds(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceStateTest, PauseHoldsTheTime) {
  source->Play();
  Seconds(0.1f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Twice the clip's length, so a source that kept counting would have ended.
  Seconds(1);
  EXPECT_NEAR(source->time(), 0.1f, 1e-3f);
  source->UnPause();
  Seconds(0.1f);
  EXPECT_NEAR(source->time(), 0.2f, 1e-3f);
  source->UnPause();  // not paused: nothing
  source->Play();     // from the start, whatever the state
  EXPECT_EQ(source->time(), 0);
  source->SetTime(9);
  EXPECT_FLOAT_EQ(source->time(), 0.5f) << "clamped to the clip";
}

TEST_F(SourceStateTest, OneShotsPlayOverAndStopWithTheSource) {
  // A one-shot counts as playing although Play was never called, and ends by itself after the
  // clip's 0.5 s.
  source->PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.6f);
  EXPECT_FALSE(source->isPlaying());

  source->PlayOneShot(clip);
  // Stop ends one-shots along with the source's own clip.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(nullptr);  // nothing to play
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceStateTest, DisablingStopsAndNothingPlaysWithoutAClip) {
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // a disabled source stays quiet
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  // Here the source already has its clip when it is enabled, unlike in the fixture, where the clip
  // was set after the component had been added.
  EXPECT_TRUE(source->isPlaying()) << "play on awake when enabled again";

  auto& empty = w->CreateGameObject("E").AddComponent<AudioSource>();
  empty.Play();
  EXPECT_FALSE(empty.isPlaying());
}

TEST_F(SourceStateTest, SceneSourcesPlayOnAwakeAndDieQuietly) {
  // SaveWav is given a plain path below, so the folder is made first.
  std::filesystem::create_directories(w.assets.path() / "sounds");
  engine::AudioSynth()
      .Render("beep", engine::AudioSynth::Click())
      .SaveWav(w.assets.path() / "sounds/beep.wav");
  w.assets.Write("scenes/s.json", R"({"objects": [
    {"name": "Camera", "components": [{"type": "AudioListener"}]},
    {"name": "Radio", "components": [{"type": "AudioSource", "clip": "sounds/beep.wav",
      "loop": true, "spatialBlend": 1, "volume": 0.5}]}]})");
  w->LoadSceneNow("scenes/s.json");
  // Loading the scene replaced the fixture's source, so the radio is the only one to be found.
  auto* radio = w->FindObjectOfType<AudioSource>();
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(radio->isPlaying());
  EXPECT_TRUE(radio->loop);
  EXPECT_FLOAT_EQ(radio->volume, 0.5f);
  w.Frames(3);
  w->Destroy(radio->gameObject());
  // Destroy takes effect by the end of a frame, so the lookup has to wait for one.
  w.Frames(1);
  EXPECT_EQ(w->FindObjectOfType<AudioSource>(), nullptr);
}

TEST_F(SourceStateTest, MasterVolumeIsClamped) {
  engine::AudioListener::SetVolume(*w, 3);
  EXPECT_EQ(engine::AudioListener::volume(*w), 1);
  engine::AudioListener::SetVolume(*w, -1);
  EXPECT_EQ(engine::AudioListener::volume(*w), 0);
}

// Runs the current test again, alone, in a new process of this test program with the
// NAME=value entries of `extra` in its environment in place of any of those names; the child's
// own report goes to the same output. Its exit status.
int RunAloneInAFreshProcess(std::vector<std::string> extra) {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
  const auto replaced = [&](std::string_view entry) {
    return std::any_of(extra.begin(), extra.end(), [&](const std::string& e) {
      return entry.substr(0, entry.find('=')) == std::string_view(e).substr(0, e.find('='));
    });
  };
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (!replaced(*e)) env.push_back(*e);
  for (std::string& entry : extra)
    env.push_back(entry.data());
  env.push_back(nullptr);
  std::vector<std::string> words = ProgramCommand("/proc/self/exe");
  words.push_back(filter);
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

constexpr const char* kFreshProcess = "FLAGFALL_SILENT_AUDIO_CHILD";

TEST(SilentAudioTest, NoDeviceAtAllStillPlaysTheGame) {
  // OpenAL reads its driver list once per process, at its first use: after any earlier test of
  // this program it has its null driver for good. So the test runs again in a process of its
  // own whose list offers no driver at all.
  if (!std::getenv(kFreshProcess)) {
    EXPECT_EQ(RunAloneInAFreshProcess(
                  {"ALSOFT_DRIVERS=no-such-driver", std::string(kFreshProcess) + "=1"}),
              0)
        << "the run in a fresh process failed (its report is above)";
    return;
  }
  TestWorld w;
  std::vector<std::string> warnings;
  w->log().AddListener([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  auto& audio = engine::InstallAudio(*w);
  ASSERT_FALSE(audio.hasDevice()) << "OpenAL found a driver where none was offered";

  EXPECT_EQ(warnings.size(), 1u);
  engine::SynthPatch beep;
  beep.layers.push_back({.duration = 0.1f, .attack = 0, .decay = 0, .release = 0});
  auto& source = w->CreateGameObject("S").AddComponent<AudioSource>();
  source.SetClip(std::make_shared<engine::AudioClip>(engine::AudioSynth().Render("b", beep)));
  source.Play();
  source.PlayOneShot(source.clip.shared());
  w.Frames(3, 0.02f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.06f, 1e-4f);
  w.Frames(3, 0.02f);
  EXPECT_FALSE(source.isPlaying());
}

}  // namespace
