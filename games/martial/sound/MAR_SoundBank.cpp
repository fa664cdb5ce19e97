/*
 * Creates the game's sounds in code instead of loading them: Effects returns a table of short
 * sweeps and Music a table with one tone. Sweep makes a clip and Entry pairs it with its volume.
 * The clip names are the keys by which MAR_SoundManager finds a sound, so a renamed clip is no
 * longer found under its old name.
 */
#include "games/martial/sound/MAR_SoundBank.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSynth.h"

namespace martial {

using engine::audio::AudioClip;
using engine::audio::Waveform;

namespace {

// Effects are the engine's generated sweeps.
engine::audio::AudioClipPtr Sweep(std::string name, float from, float to, float seconds,
                                  float noise, Waveform wave = Waveform::Sine) {
  return engine::audio::GenerateSweep(std::move(name), from, to, seconds, noise, wave);
}

// Takes over the clip pointer. The volume is a base level that PlaySE multiplies by its own scale:
// Se_Hit1 at 0.7 with a scale of 0.5 plays at 0.35.
MAR_Sound Entry(engine::audio::AudioClipPtr clip, float volume) {
  return MAR_Sound{std::move(clip), volume};
}

}  // namespace

// Builds the whole list anew on each call, so the caller should keep the result.
std::vector<MAR_Sound> MAR_SoundBank::Effects() {
  // In each sweep the first two numbers are the start and end: Se_Star rises from 1320 to 1760,
  // while Se_CountDown stays at 880. Entries that name no waveform use a sine.
  return {
      Entry(Sweep("Se_Swish", 900, 300, 0.18f, 0.7f), 0.5f),
      Entry(Sweep("Se_SwishHeavy", 500, 120, 0.3f, 0.7f), 0.6f),
      Entry(Sweep("Se_SwishLong", 1200, 200, 0.6f, 0.6f), 0.5f),
      Entry(Sweep("Se_Spike", 1400, 900, 0.15f, 0.3f, Waveform::Square), 0.5f),
      Entry(Sweep("Se_Hit1", 180, 60, 0.14f, 0.5f), 0.7f),
      Entry(Sweep("Se_Hit2", 220, 70, 0.14f, 0.5f), 0.7f),
      Entry(Sweep("Se_Hit3", 150, 50, 0.16f, 0.5f), 0.7f),
      Entry(Sweep("Se_Star", 1320, 1760, 0.25f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Add", 880, 1320, 0.2f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Warp", 300, 1500, 0.4f, 0.1f), 0.5f),
      Entry(Sweep("Se_Dead", 440, 110, 0.5f, 0.2f, Waveform::Square), 0.6f),
      Entry(Sweep("Se_Respawn", 440, 880, 0.35f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Ignition", 3000, 2500, 1.0f, 0.9f), 0.3f),
      Entry(Sweep("Se_Explosion", 120, 30, 0.8f, 0.8f), 0.8f),
      Entry(Sweep("Se_Tap", 1000, 900, 0.05f, 0.1f), 0.4f),
      Entry(Sweep("Se_CountDown", 880, 880, 0.15f, 0, Waveform::Square), 0.5f),
      Entry(Sweep("Se_Go", 1320, 1320, 0.4f, 0, Waveform::Square), 0.5f),
      Entry(Sweep("Se_Whistle", 2200, 2400, 0.5f, 0.05f), 0.5f),
      Entry(Sweep("Se_Finish", 1760, 880, 0.7f, 0, Waveform::Square), 0.5f),
      Entry(Sweep("Se_Check", 1200, 1600, 0.12f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Fixed", 660, 990, 0.25f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Boom", 90, 40, 0.6f, 0.6f), 0.7f),
      Entry(Sweep("Se_Elec", 2000, 1800, 0.3f, 0.5f, Waveform::Square), 0.4f),
      Entry(Sweep("Se_Refresh", 700, 1400, 0.3f, 0.1f, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Shine", 1760, 2640, 0.5f, 0, Waveform::Triangle), 0.5f),
      Entry(Sweep("Se_Click", 1500, 1400, 0.04f, 0, Waveform::Triangle), 0.4f),
      Entry(Sweep("Se_Logo", 523, 1046, 0.8f, 0, Waveform::Triangle), 0.5f),
  };
}

// The 0.4 is the table volume, which PlayBGM fades up to.
std::vector<MAR_Sound> MAR_SoundBank::Music() {
  return {Entry(AudioClip::GenerateTone(220, 4, 0.3f, Waveform::Triangle, "Bgm_Main"), 0.4f)};
}

}  // namespace martial
