// Synthesised sounds at 22050 Hz mono: small files, plenty for a phone speaker.
#include <string>

#include "ContentParts.h"
#include "ContentWriter.h"
#include "engine/audio/AudioSynth.h"

namespace engine {

namespace {

// Builds sound effects as patches, each a seed and a list of layers, renders them and hands the
// samples to the content writer under a name. Four helpers make the parts: one turns a set of
// gains, cut-offs and pitches into a noise crack over a falling sine, two give single layers
// placed in time, and one gives a steady two-second hum. BuildSounds() combines and adjusts these,
// and its save() renders a patch on the spot, so layers must be added or edited before that call
// to be heard.
struct Bang {
  float crack = 0.8f;     // gain of the noise crack
  float crackLow = 6000;  // its low-pass cut-off
  // High-pass cut-off of the crack. With crackLow it leaves a band of noise, 400 to 6000 Hz by
  // default, so keep it below crackLow or the two filters leave little to hear.
  float crackHigh = 400;
  float tail = 0.15f;  // release of the crack: the room it rings in
  float thump = 160;   // start and end pitch of the body
  float thumpEnd = 50;
  float thumpGain = 0.7f;
  // Release of the body, separate from tail so that either part can outlast the other: the rifle's
  // crack has 0.15 s against 0.12, while the body of impact_metal has 0.3 s against 0.05.
  float thumpTail = 0.12f;
};

// Layer 0 is the crack and layer 1 the body, starting together; callers may append more layers to
// the returned patch. Attack, decay, sustain and duration are fixed, so a bigger sound has to come
// from the gains, pitches and releases in the Bang.
SynthPatch Shot(const Bang& b, std::uint32_t seed) {
  SynthPatch p;
  p.seed = seed;
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = b.crack,
                      .duration = 0.02f,
                      .attack = 0.001f,
                      .decay = 0.05f,
                      .sustain = 0.3f,
                      .release = b.tail,
                      .lowPass = b.crackLow,
                      .highPass = b.crackHigh});
  // The pitch slides from thump to thumpEnd, 160 to 50 Hz for the rifle. The fall makes the sine
  // read as a blow and not as a held note.
  p.layers.push_back({.wave = Waveform::Sine,
                      .frequency = b.thump,
                      .endFrequency = b.thumpEnd,
                      .gain = b.thumpGain,
                      .duration = 0.05f,
                      .attack = 0.001f,
                      .decay = 0.05f,
                      .sustain = 0.4f,
                      .release = b.thumpTail});
  return p;
}

// A short mechanical click at `start`: reloads, bolts and switches are made of these.
SynthLayer Click(float start, float pitch, float gain = 0.6f) {
  // The pitch drops to 0.6 of its start, so 900 Hz ends at 540, which sounds like a clack and not
  // a beep. The stages are short enough that clicks 0.08 s apart, as in reload_shell, stay
  // separate.
  return {.wave = Waveform::Square,
          .frequency = pitch,
          .endFrequency = pitch * 0.6f,
          .gain = gain,
          .start = start,
          .duration = 0.01f,
          .attack = 0.001f,
          .decay = 0.02f,
          .sustain = 0.2f,
          .release = 0.03f,
          .lowPass = 5000,
          .highPass = 300};
}

SynthLayer Rustle(float start, float duration, float gain) {
  // The envelope scales with the length: attack and decay take 0.3 of it each and the release 0.4,
  // so a 0.7 s rustle has 0.21, 0.21 and 0.28 s. That way long and short rustles swell and fade
  // alike.
  return {.wave = Waveform::Noise,
          .gain = gain,
          .start = start,
          .duration = duration,
          .attack = duration * 0.3f,
          .decay = duration * 0.3f,
          .sustain = 0.5f,
          .release = duration * 0.4f,
          .lowPass = 2500,
          .highPass = 600};
}

// Attack, decay and release are 0 and sustain is 1, so there is no fade at either end to be heard
// as a dip when the sound repeats. Pick hertz and wobbleRate so that 2 s holds whole cycles: 38 Hz
// gives 76 and a wobble of 9 gives 18, so the tone ends at the phase where it began.
SynthPatch Loop(Waveform wave, float hertz, float lowPass, float wobbleRate, float wobbleDepth,
                float noise, std::uint32_t seed) {
  SynthPatch p;
  p.seed = seed;
  p.volume = 0.7f;
  p.layers.push_back({.wave = wave,
                      .frequency = hertz,
                      .gain = 0.6f,
                      .duration = 2,
                      .attack = 0,
                      .decay = 0,
                      .sustain = 1,
                      .release = 0,
                      .lowPass = lowPass,
                      .wobbleRate = wobbleRate,
                      .wobbleDepth = wobbleDepth});
  // The noise bed is duller and steadier than the tone, with 0.6 of its cut-off and half its
  // wobble depth: 270 Hz and 0.3 for engine_tank. The tone's gain stays at 0.6, so a noise gain
  // above that, like the rotor's 0.8, puts the noise in front.
  p.layers.push_back({.wave = Waveform::Noise,
                      .gain = noise,
                      .duration = 2,
                      .attack = 0,
                      .decay = 0,
                      .sustain = 1,
                      .release = 0,
                      .lowPass = lowPass * 0.6f,
                      .wobbleRate = wobbleRate,
                      .wobbleDepth = wobbleDepth * 0.5f});
  return p;
}

}  // namespace

void BuildSounds(ContentWriter& out) {
  const AudioSynth synth(22050);
  // The name serves both the renderer and the writer. Vehicles.cpp refers to some of these as
  // "sounds/" plus the name plus ".wav", for example engine_tank and shot_tank, so renaming one
  // means changing its users too.
  auto save = [&](const std::string& name, const SynthPatch& patch) {
    out.Sound(name, synth.Render(name, patch));
  };
  // An empty Bang takes the defaults, so the rifle is the reference for the other shots. Fields
  // left out below fall back to it as well, like the pistol's crackHigh of 400; those given must
  // follow the order of declaration. The last argument is the seed, and each patch put together
  // here has its own, except pickup, which copies that of confirm.
  save("shot_rifle", Shot({}, 1));
  save("shot_pistol", Shot({.crack = 0.7f,
                            .crackLow = 7000,
                            .tail = 0.1f,
                            .thump = 220,
                            .thumpEnd = 80,
                            .thumpGain = 0.5f,
                            .thumpTail = 0.08f},
                           2));
  // The weight comes from a lower body and longer releases: 120 to 35 Hz with a 0.45 s crack tail,
  // against the rifle's 160 to 50 Hz and 0.15 s.
  save("shot_sniper", Shot({.crack = 1,
                            .crackLow = 5000,
                            .tail = 0.45f,
                            .thump = 120,
                            .thumpEnd = 35,
                            .thumpGain = 0.9f,
                            .thumpTail = 0.3f},
                           3));
  SynthPatch bolt = Shot({.crack = 1,
                          .crackLow = 4500,
                          .tail = 0.5f,
                          .thump = 110,
                          .thumpEnd = 32,
                          .thumpGain = 0.9f,
                          .thumpTail = 0.35f},
                         4);
  // The bolt is worked within the shot's own sound. Start times count from the beginning of the
  // patch, so these clicks come 0.45 and 0.62 s after the bang, while its tail is dying away.
  bolt.layers.push_back(Click(0.45f, 900));
  bolt.layers.push_back(Click(0.62f, 700));
  save("shot_boltsniper", bolt);
  SynthPatch shotgun = Shot({.crack = 1,
                             .crackLow = 3500,
                             .crackHigh = 150,
                             .tail = 0.3f,
                             .thump = 100,
                             .thumpEnd = 30,
                             .thumpGain = 1,
                             .thumpTail = 0.25f},
                            5);
  // Lower clicks than the sniper's, at 500 and 420 Hz, with a gain of 0.5 in place of the default
  // 0.6 so that they stay well under the blast.
  shotgun.layers.push_back(Click(0.38f, 500, 0.5f));
  shotgun.layers.push_back(Click(0.52f, 420, 0.5f));
  save("shot_shotgun", shotgun);
  // All eight fields are set, so nothing of the rifle's defaults is left: both gains are low, the
  // noise stops at 1800 Hz, and releases of 0.05 and 0.04 s leave hardly any tail.
  save("shot_silenced", Shot({.crack = 0.35f,
                              .crackLow = 1800,
                              .crackHigh = 600,
                              .tail = 0.05f,
                              .thump = 300,
                              .thumpEnd = 120,
                              .thumpGain = 0.25f,
                              .thumpTail = 0.04f},
                             6));
  save("shot_grenadelauncher", Shot({.crack = 0.4f,
                                     .crackLow = 1500,
                                     .crackHigh = 100,
                                     .tail = 0.1f,
                                     .thump = 90,
                                     .thumpEnd = 45,
                                     .thumpGain = 1,
                                     .thumpTail = 0.15f},
                                    7));
  SynthPatch rocket = Shot({.crack = 0.6f,
                            .crackLow = 2500,
                            .crackHigh = 200,
                            .tail = 0.8f,
                            .thump = 80,
                            .thumpEnd = 30,
                            .thumpGain = 0.8f,
                            .thumpTail = 0.3f},
                           8);
  // Noise from 0.05 to 0.75 s, begun just after the crack so that the bang runs on into a whoosh.
  rocket.layers.push_back(Rustle(0.05f, 0.7f, 0.6f));
  save("shot_rocketlauncher", rocket);
  save("shot_tank", Shot({.crack = 1,
                          .crackLow = 2000,
                          .crackHigh = 60,
                          .tail = 0.9f,
                          .thump = 70,
                          .thumpEnd = 22,
                          .thumpGain = 1,
                          .thumpTail = 0.6f},
                         9));

  SynthPatch reload;
  reload.seed = 10;
  // A pause is simply a jump in start. The last click begins at 1.72 s, so moving it changes how
  // long the whole reload sounds.
  reload.layers = {Rustle(0, 0.15f, 0.2f), Click(0.35f, 800), Click(0.9f, 650),
                   Click(1.05f, 900),      Click(1.6f, 1000), Click(1.72f, 760)};
  save("reload", reload);
  SynthPatch shell;
  shell.seed = 11;
  shell.layers = {Click(0, 1200, 0.4f), Click(0.08f, 700, 0.5f)};
  save("reload_shell", shell);
  SynthPatch boltWork;
  boltWork.seed = 12;
  boltWork.layers = {Click(0, 900), Click(0.2f, 650), Click(0.45f, 700), Click(0.6f, 950)};
  save("bolt", boltWork);
  SynthPatch aim;
  aim.seed = 13;
  aim.layers = {Rustle(0, 0.18f, 0.35f), Click(0.12f, 1400, 0.2f)};
  save("aim", aim);
  SynthPatch takeOut;
  takeOut.seed = 14;
  // The click comes at 0.3 s, just as the rustle ends. The holster sound below turns this round:
  // click first, then the rustle from 0.05 s.
  takeOut.layers = {Rustle(0, 0.3f, 0.3f), Click(0.3f, 1100, 0.4f)};
  save("take_out", takeOut);
  SynthPatch holster;
  holster.seed = 15;
  holster.layers = {Click(0, 900, 0.3f), Rustle(0.05f, 0.3f, 0.3f)};
  save("holster", holster);

  save("explosion", AudioSynth::Explosion());
  // A second patch from Explosion(), so these edits leave the full-size one alone. The indexes
  // rely on it having at least two layers in a known order, and operator[] doesn't check, so a
  // change to Explosion() has to be followed here.
  SynthPatch small = AudioSynth::Explosion();
  small.seed = 16;
  small.layers[0].release = 0.7f;
  small.layers[0].lowPass = 1400;
  small.layers[1].frequency = 100;
  save("explosion_small", small);

  save("impact_dirt", Shot({.crack = 0.5f,
                            .crackLow = 1200,
                            .crackHigh = 100,
                            .tail = 0.08f,
                            .thump = 120,
                            .thumpEnd = 60,
                            .thumpGain = 0.3f,
                            .thumpTail = 0.05f},
                           17));
  // Here the sine is a ring and not a thump: it barely falls, from 2400 to 2100 Hz, and its 0.3 s
  // release carries on after the crack's 0.05 s.
  SynthPatch metal = Shot({.crack = 0.4f,
                           .crackLow = 9000,
                           .crackHigh = 2000,
                           .tail = 0.05f,
                           .thump = 2400,
                           .thumpEnd = 2100,
                           .thumpGain = 0.35f,
                           .thumpTail = 0.3f},
                          18);
  save("impact_metal", metal);
  save("impact_concrete", Shot({.crack = 0.7f,
                                .crackLow = 4000,
                                .crackHigh = 800,
                                .tail = 0.06f,
                                .thump = 400,
                                .thumpEnd = 200,
                                .thumpGain = 0.2f,
                                .thumpTail = 0.04f},
                               19));
  save("impact_flesh", Shot({.crack = 0.3f,
                             .crackLow = 900,
                             .crackHigh = 80,
                             .tail = 0.06f,
                             .thump = 90,
                             .thumpEnd = 60,
                             .thumpGain = 0.5f,
                             .thumpTail = 0.08f},
                            20));
  save("footstep", AudioSynth::Footstep());
  // The five floats are pitch, low-pass, wobble rate, wobble depth and noise gain; swapped ones
  // still compile. The tank is lower and slower than the jeep, 38 Hz with a wobble of 9 against 62
  // Hz with 16.
  save("engine_tank", Loop(Waveform::Saw, 38, 450, 9, 0.6f, 0.35f, 21));
  save("engine_jeep", Loop(Waveform::Saw, 62, 700, 16, 0.45f, 0.2f, 22));
  save("rotor", Loop(Waveform::Triangle, 45, 500, 6, 0.85f, 0.8f, 23));
  SynthPatch hiss;
  hiss.seed = 24;
  // Built by hand because Loop() adds a tone and sets no high-pass. The flat envelope and 2 s
  // length follow the same rule as there, and a wobble of 3 fits six whole turns.
  hiss.layers.push_back({.wave = Waveform::Noise,
                         .gain = 0.7f,
                         .duration = 2,
                         .attack = 0,
                         .decay = 0,
                         .sustain = 1,
                         .release = 0,
                         .lowPass = 7000,
                         .highPass = 1500,
                         .wobbleRate = 3,
                         .wobbleDepth = 0.2f});
  save("flame_hiss", hiss);
  save("ui_click", AudioSynth::Click());
  SynthPatch confirm;
  confirm.seed = 25;
  confirm.layers.push_back({.wave = Waveform::Sine,
                            .frequency = 660,
                            .gain = 0.5f,
                            .duration = 0.06f,
                            .attack = 0.002f,
                            .decay = 0.04f,
                            .sustain = 0.5f,
                            .release = 0.05f});
  // Starts at 0.07 s, just past the first note's 0.06 s duration, so the two are heard as a rising
  // pair. 990 Hz is 1.5 times 660, a fifth.
  confirm.layers.push_back({.wave = Waveform::Sine,
                            .frequency = 990,
                            .gain = 0.5f,
                            .start = 0.07f,
                            .duration = 0.08f,
                            .attack = 0.002f,
                            .decay = 0.05f,
                            .sustain = 0.5f,
                            .release = 0.08f});
  save("ui_confirm", confirm);
  SynthPatch pickup = confirm;
  // Both notes move down but keep the 1.5 ratio, 520 to 780 Hz. Set them before the insert below,
  // which shifts them to indexes 1 and 2.
  pickup.layers[0].frequency = 520;
  pickup.layers[1].frequency = 780;
  pickup.layers.insert(pickup.layers.begin(), Click(0, 900, 0.4f));
  save("pickup", pickup);
}

}  // namespace engine
