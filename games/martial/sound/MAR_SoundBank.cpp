#include "games/martial/sound/MAR_SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace martial {

using engine::audio::AudioClip;
using engine::audio::Waveform;

namespace {

constexpr float kPi = 3.14159265f;

// A tone whose frequency glides from `from` to `to` and whose level decays, with an optional
// share of noise: enough to tell a thud from a chime without any art.
engine::audio::AudioClipPtr Sweep(std::string name, float from, float to, float seconds,
                                  float noise, Waveform wave = Waveform::Sine) {
  const int frames = static_cast<int>(seconds * AudioClip::kSampleRate);
  std::vector<int16_t> data(static_cast<size_t>(frames) * AudioClip::kChannels);
  uint32_t seed = 0x9e3779b9u ^ static_cast<uint32_t>(name.size() * 2654435761u);
  float phase = 0;
  for (int i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    float freq = from + (to - from) * t;
    phase += 2 * kPi * freq / AudioClip::kSampleRate;
    float s = std::sin(phase);
    if (wave == Waveform::Square) s = s >= 0 ? 0.6f : -0.6f;
    if (wave == Waveform::Triangle) s = std::asin(s) * (2 / kPi);
    seed = seed * 1664525u + 1013904223u;
    float n = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    float attack = std::min(1.0f, static_cast<float>(i) / 200);
    float level = attack * (1 - t) * (1 - t);
    float v = ((1 - noise) * s + noise * n) * level * 0.6f;
    auto sample = static_cast<int16_t>(v * 32767);
    data[static_cast<size_t>(i) * 2] = sample;
    data[static_cast<size_t>(i) * 2 + 1] = sample;
  }
  return AudioClip::FromSamples(std::move(data), std::move(name));
}

MAR_Sound Entry(engine::audio::AudioClipPtr clip, float volume) {
  return MAR_Sound{std::move(clip), volume};
}

}  // namespace

std::vector<MAR_Sound> MAR_SoundBank::Effects() {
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

std::vector<MAR_Sound> MAR_SoundBank::Music() {
  return {Entry(AudioClip::GenerateTone(220, 4, 0.3f, Waveform::Triangle, "Bgm_Main"), 0.4f)};
}

}  // namespace martial
