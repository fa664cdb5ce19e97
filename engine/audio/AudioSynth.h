#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

// A generated effect: a tone gliding from `from` to `to` Hz that decays to silence, with a share
// of noise (0 to 1). Enough to tell a thud from a chime without any art; the noise is seeded by
// the name's length, so a clip always sounds the same.
AudioClipPtr GenerateSweep(std::string name, float from, float to, float seconds, float noise,
                           Waveform waveform = Waveform::Sine);

// A clip as a 16-bit PCM WAV file at `sampleRate` Hz, mono (the left channel) or stereo. A lower
// rate keeps every n-th frame, n = 44100 / sampleRate; rates that do not divide 44100 are refused
// (empty result), as is a channel count other than 1 or 2.
std::vector<uint8_t> EncodeWav(const AudioClip& clip, int sampleRate = AudioClip::kSampleRate,
                               int channels = AudioClip::kChannels);

}  // namespace engine::audio
