/*
 * Checks how audio clips come into being: read from sound files, saved and read back, or rendered
 * by the synthesizer from a patch. WAV files are assembled byte by byte in memory, so that a test
 * can choose any format or cut a file short. The loading tests check the decoded properties or the
 * error text, and the synthesizer tests check length, loudness and repeatability of the samples.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/LoadError.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioSynth;

namespace {

// Builds a 16-byte PCM format chunk, a chunk to be skipped and the sample data. The arguments
// aren't checked, so unsupported formats can be made too. Four dots stand in place of the RIFF
// size, so a file from here loads only if the reader does without it.
std::string WavBytes(int channels, int rate, int bits, std::size_t frames) {
  std::string b = "RIFF....WAVEfmt ";
  // Copies the number in the machine's own byte order, which has to be little-endian to match WAV.
  const auto u32 = [&](std::uint32_t v) { b.append(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { b.append(reinterpret_cast<const char*>(&v), 2); };
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 22050 Hz stereo at 16 bits gives 88200 and 4.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  b += "LIST";  // an unrelated chunk of odd size, padded
  u32(3);
  b += "abc";
  // The padding byte isn't counted in the chunk's size of 3. A reader that doesn't skip it looks
  // for "data" one byte too early.
  b += '\0';
  b += "data";
  u32(static_cast<std::uint32_t>(frames * channels * bits / 8));
  // Two bytes of 1 make each 16-bit sample 0x0101.
  b.append(frames * channels * bits / 8, '\x01');
  return b;
}

TEST(AudioClipTest, WavLoadsWithItsLength) {
  TestWorld w;
  engine::InstallAudio(*w, {.silent = true});
  w.assets.Write("sounds/stereo.wav", WavBytes(2, 22050, 16, 11025));
  const auto clip = w->assets().Load<AudioClip>("sounds/stereo.wav");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  // Samples are counted per channel: 11025 at 22050 Hz last half a second, though the data holds
  // twice as many values.
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  EXPECT_EQ(clip->data()[0], 0x0101);
  EXPECT_EQ(clip->name(), "stereo");
}

TEST(AudioClipTest, BadSoundFilesNameTheFile) {
  TempDir dir;
  std::string truncated = WavBytes(1, 8000, 16, 100);
  // The header still promises 200 bytes of data, but only 150 remain.
  truncated.resize(truncated.size() - 50);
  // The extension picks the decoder, so the same kind of junk gives a RIFF error in a .wav and a
  // Vorbis error in an .ogg.
  const struct {
    const char* file;
    std::string bytes;
    const char* what;
  } cases[] = {
      {"eight.wav", WavBytes(1, 8000, 8, 100), "16-bit"},
      {"six.wav", WavBytes(6, 8000, 16, 100), "channels"},
      {"cut.wav", truncated, "past the end"},
      {"text.wav", "hello", "RIFF"},
      {"junk.ogg", std::string(200, 'x'), "Ogg Vorbis"},
      {"empty.ogg", "", "Ogg Vorbis"},
      {"tune.mp3", "ID3", ".wav or .ogg"},
  };
  for (const auto& c : cases) {
    const auto path = dir.Write(c.file, c.bytes);
    try {
      AudioClip::Load(path);
      ADD_FAILURE() << c.file << " loaded";
    } catch (const engine::LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(AudioClip::Load(dir.path() / "missing.wav"), engine::LoadError);
}

TEST(AudioClipTest, SavedWavReadsBackTheSame) {
  TempDir dir;
  const AudioClip shot = AudioSynth().Render("shot", AudioSynth::Shot());
  shot.SaveWav(dir.path() / "shot.wav");
  const AudioClip back = AudioClip::Load(dir.path() / "shot.wav");
  EXPECT_EQ(back.frequency(), shot.frequency());
  // Must stop the test on a mismatch, because std::equal reads shot's data for as long as back's
  // data lasts.
  ASSERT_EQ(back.samples(), shot.samples());
  EXPECT_TRUE(std::equal(back.data().begin(), back.data().end(), shot.data().begin()));
}

TEST(AudioSynthTest, ClipLastsUntilTheLastLayerIsReleased) {
  engine::SynthPatch p;
  p.layers.push_back({.duration = 0.1f, .release = 0.05f});
  // This layer starts as the first one's duration ends and is released last, so it alone sets the
  // clip's length.
  p.layers.push_back(
      {.wave = engine::Waveform::Noise, .start = 0.1f, .duration = 0.2f, .release = 0.05f});
  const AudioClip clip = AudioSynth(8000).Render("two", p);
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.samples(), 2800);  // (0.1 + 0.2 + 0.05) s at 8 kHz
  EXPECT_NEAR(clip.length(), 0.35f, 1e-6f);
  // About one percent of the 16-bit range.
  EXPECT_LT(std::abs(clip.data().back()), 330) << "released to (nearly) silence";
  EXPECT_EQ(AudioSynth(8000).Render("empty", {}).samples(), 0);
}

TEST(AudioSynthTest, ReadyPatchesAreAudibleAndRepeatable) {
  for (const auto& patch : {AudioSynth::Shot(), AudioSynth::Explosion(), AudioSynth::Engine(),
                            AudioSynth::Rotor(), AudioSynth::Footstep(), AudioSynth::Click()}) {
    const AudioClip a = AudioSynth().Render("a", patch);
    // A separate synthesizer must give identical samples, so noise has to depend on the patch's
    // seed and not on earlier renders.
    const AudioClip b = AudioSynth().Render("b", patch);
    ASSERT_GT(a.samples(), 0);
    EXPECT_TRUE(std::equal(a.data().begin(), a.data().end(), b.data().begin()));
    int peak = 0;
    for (auto s : a.data())
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000);
  }
  auto reseeded = AudioSynth::Explosion();
  reseeded.seed = 99;
  const AudioClip a = AudioSynth().Render("a", AudioSynth::Explosion());
  const AudioClip b = AudioSynth().Render("b", reseeded);
  EXPECT_FALSE(std::equal(a.data().begin(), a.data().end(), b.data().begin()));
}

}  // namespace
