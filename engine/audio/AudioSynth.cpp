/*
 * Renders decaying tones into 16-bit samples and serialises clips as WAV bytes. Both halves rely
 * on the same layout: interleaved frames at AudioClip::kSampleRate, left sample first. The tone is
 * built one frame at a time, since its phase and noise state each carry over from the frame
 * before.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::audio {

AudioClipPtr GenerateSweep(std::string name, float from, float to, float seconds, float noise,
                           Waveform waveform) {
  constexpr float kPi = 3.14159265f;
  // Negative lengths become zero frames, so the loop and its division by frames are skipped; the
  // cap bounds the allocation.
  const int frames = static_cast<int>(std::clamp(seconds, 0.0f, 600.0f) * AudioClip::kSampleRate);
  std::vector<int16_t> data(static_cast<size_t>(frames) * AudioClip::kChannels);
  uint32_t seed = 0x9e3779b9u ^ static_cast<uint32_t>(name.size() * 2654435761u);
  float phase = 0;
  for (int i = 0; i < frames; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(frames);
    float freq = from + (to - from) * t;
    // Summing phase steps keeps the wave continuous while the frequency glides; sine of time times
    // the current frequency would give the wrong pitch.
    phase += 2 * kPi * freq / AudioClip::kSampleRate;
    float s = std::sin(phase);
    if (waveform == Waveform::Square) s = s >= 0 ? 0.6f : -0.6f;
    // The arcsine folds the sine into straight ramps between -pi/2 and pi/2, which the factor
    // scales to -1..1.
    if (waveform == Waveform::Triangle) s = std::asin(s) * (2 / kPi);
    seed = seed * 1664525u + 1013904223u;
    float n = static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2 - 1;
    float attack = std::min(1.0f, static_cast<float>(i) / 200);
    float level = attack * (1 - t) * (1 - t);
    // With noise in 0..1 the mix stays within -1..1, so the peak is about 0.6 * 32767 = 19660 and
    // the cast cannot overflow.
    float v = ((1 - noise) * s + noise * n) * level * 0.6f;
    auto sample = static_cast<int16_t>(v * 32767);
    data[static_cast<size_t>(i) * 2] = sample;
    data[static_cast<size_t>(i) * 2 + 1] = sample;
  }
  return AudioClip::FromSamples(std::move(data), std::move(name));
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip, int sampleRate, int channels) {
  if (sampleRate <= 0 || AudioClip::kSampleRate % sampleRate != 0) return {};
  if (channels != 1 && channels != 2) return {};
  const int64_t step = AudioClip::kSampleRate / sampleRate;
  const auto& data = clip.Data();
  const int64_t frames = static_cast<int64_t>(data.size() / AudioClip::kChannels);
  // Rounds up to match the copy loop: 5 frames at step 2 keep frames 0, 2 and 4, and (5 + 1) / 2 =
  // 3. The header's sizes are written first and depend on it.
  const int64_t kept = (frames + step - 1) / step;
  const uint32_t dataBytes = static_cast<uint32_t>(kept * channels * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  auto u32 = [&](uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  };
  auto u16 = [&](uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint32_t>(channels));
  u32(static_cast<uint32_t>(sampleRate));
  u32(static_cast<uint32_t>(sampleRate * channels * 2));
  u16(static_cast<uint32_t>(channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (int64_t f = 0; f < frames; f += step)
    for (int c = 0; c < channels; ++c)
      u16(static_cast<uint16_t>(data[static_cast<size_t>(f * AudioClip::kChannels + c)]));
  return out;
}

}  // namespace engine::audio
