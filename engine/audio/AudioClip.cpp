/*
 * Turns WAV or OGG bytes, generated waveforms or raw samples into clips that share one sample
 * format. File contents pass from LoadFile to FromBytes, which picks a decoder by the leading tag;
 * the decoder converts its result and hands it to FromSamples. OGG needs a real device to decode,
 * and without one ReadOggInfo supplies the length for a Silent clip. Input that cannot be used
 * comes back as nullptr.
 */
#include "engine/audio/AudioClip.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/audio/AudioDevice.h"

namespace engine::audio {

namespace {
constexpr double kFadeSeconds = 0.005;

bool StartsWith(const std::vector<uint8_t>& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return b.size() >= at + n && std::memcmp(b.data() + at, tag, n) == 0;
}

// Converts PCM of any SDL format to our 16-bit stereo 44.1 kHz.
bool ConvertToClipFormat(const SDL_AudioSpec& from, const uint8_t* data, uint32_t length,
                         std::vector<int16_t>& out) {
  SDL_AudioCVT cvt;
  int rc = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, AUDIO_S16SYS,
                             AudioClip::kChannels, AudioClip::kSampleRate);
  if (rc < 0) return false;
  // Zero means the source already has the target format, so the bytes are copied as they are; the
  // integer division drops an odd last byte.
  if (rc == 0) {
    out.resize(length / sizeof(int16_t));
    std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
    return true;
  }
  // SDL counts bytes in an int and converts in place, and the data may grow up to len_mult times
  // on the way. The buffer is therefore allocated at that full size, and a length whose product
  // would not fit an int is refused.
  if (length > static_cast<uint32_t>(INT32_MAX / std::max(1, cvt.len_mult))) return false;
  std::vector<uint8_t> buffer(static_cast<size_t>(length) * cvt.len_mult);
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) return false;
  out.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
  return true;
}

std::shared_ptr<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string name) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw whether or not loading works. On success buf belongs to SDL and is
  // handed back before ok is tested, so a failed conversion does not leak it.
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    Log::Warning(std::string("AudioClip: bad WAV: ") + SDL_GetError());
    return nullptr;
  }
  std::vector<int16_t> samples;
  bool ok = ConvertToClipFormat(spec, buf, len, samples);
  SDL_FreeWAV(buf);
  if (!ok) return nullptr;
  return AudioClip::FromSamples(std::move(samples), std::move(name));
}

std::shared_ptr<AudioClip> DecodeOgg(const std::vector<uint8_t>& bytes, std::string name) {
  OggInfo info;
  if (!ReadOggInfo(bytes, info)) {
    Log::Warning("AudioClip: bad OGG stream");
    return nullptr;
  }
  AudioDevice& device = AudioDevice::Instance();
  if (device.Open() && device.IsReal()) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk) {
      SDL_AudioSpec spec{};
      int freq = 0, channels = 0;
      Uint16 format = 0;
      // SDL_mixer has already converted the chunk to the format the device was opened with, so
      // that format, not the one in the file, is the source of the conversion below.
      Mix_QuerySpec(&freq, &format, &channels);
      spec.freq = freq;
      spec.format = format;
      spec.channels = static_cast<Uint8>(channels);
      std::vector<int16_t> samples;
      bool ok = ConvertToClipFormat(spec, chunk->abuf, chunk->alen, samples);
      Mix_FreeChunk(chunk);
      if (ok) return AudioClip::FromSamples(std::move(samples), std::move(name));
    }
    Log::Warning(std::string("AudioClip: cannot decode OGG: ") + Mix_GetError());
    return nullptr;
  }
  // No device to decode with: keep the length so that playback state still runs its course.
  return AudioClip::Silent(info.seconds, std::move(name));
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved,
                                                  std::string name) {
  auto clip = std::make_shared<AudioClip>();
  // Rounds down to whole frames: 5 samples become 4, which is 2 frames. Without this an odd sample
  // would leave _data longer than _frames says.
  interleaved.resize(interleaved.size() / kChannels * kChannels);
  clip->_frames = static_cast<int64_t>(interleaved.size() / kChannels);
  clip->_data = std::move(interleaved);
  clip->name = std::move(name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Silent(double seconds, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  // Only _frames is set, so HasData stays false while length still works; 1.5 seconds gives 66150
  // frames and a negative length gives 0.
  clip->_frames = static_cast<int64_t>(std::llround(std::max(0.0, seconds) * kSampleRate));
  clip->name = std::move(name);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(const std::vector<uint8_t>& bytes,
                                                std::string name) {
  // Twelve bytes reach to the end of the WAVE tag; the upper limit exists because the decoders
  // pass the size to SDL as an int.
  if (bytes.size() < 12 || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE"))
    return DecodeWav(bytes, std::move(name));
  if (StartsWith(bytes, 0, "OggS")) return DecodeOgg(bytes, std::move(name));
  Log::Warning("AudioClip: neither WAV nor OGG");
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("AudioClip: cannot open " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromBytes(bytes, path);
}

std::shared_ptr<AudioClip> AudioClip::GenerateTone(float frequency, float seconds, float volume,
                                                   Waveform waveform, std::string name) {
  int64_t frames =
      static_cast<int64_t>(std::llround(std::clamp(seconds, 0.0f, 600.0f) * kSampleRate));
  std::vector<int16_t> data(static_cast<size_t>(frames) * kChannels);
  double amplitude = Clamp01(volume) * 32767.0;
  // 220.5 frames. The envelope below rises from 0 at frame 0, reaches 1 at frame 221 and falls
  // back to 0 on the last frame; a tone shorter than two fades does not get to full level.
  double fade = kFadeSeconds * kSampleRate;
  std::minstd_rand noise(12345);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int64_t i = 0; i < frames; ++i) {
    double phase = std::fmod(static_cast<double>(i) * frequency / kSampleRate, 1.0);
    double v = 0;
    switch (waveform) {
      case Waveform::Sine:
        v = std::sin(2 * M_PI * phase);
        break;
      case Waveform::Square:
        v = phase < 0.5 ? 1 : -1;
        break;
      case Waveform::Triangle:
        v = 4 * std::abs(phase - 0.5) - 1;
        break;
      case Waveform::Sawtooth:
        v = 2 * phase - 1;
        break;
      case Waveform::Noise:
        v = unit(noise);
        break;
    }
    double envelope =
        std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
    auto s = static_cast<int16_t>(std::lround(v * amplitude * std::max(0.0, envelope)));
    data[static_cast<size_t>(i) * 2] = s;
    data[static_cast<size_t>(i) * 2 + 1] = s;
  }
  return FromSamples(std::move(data), std::move(name));
}

bool ReadOggInfo(const std::vector<uint8_t>& b, OggInfo& out) {
  // Pages: "OggS", version, flags, granule position (8 bytes, little-endian), serial,
  // sequence, checksum, segment count and the segment table, then the packets.
  auto u32 = [&](size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
  };
  if (b.size() < 28 || !StartsWith(b, 0, "OggS")) return false;
  size_t segments = b[26];
  // With one segment the packet starts at byte 28, putting the channel count at 39 and the sample
  // rate at 40 to 43; the size test below covers the last of these before any is read.
  size_t body = 27 + segments;
  // The first packet is the Vorbis identification header: type 1, "vorbis", version,
  // channels, sample rate.
  if (b.size() < body + 16 || b[body] != 1 || !StartsWith(b, body + 1, "vorbis")) return false;
  out.channels = b[body + 11];
  out.sampleRate = static_cast<int>(u32(body + 12));
  if (out.sampleRate <= 0 || out.channels <= 0) return false;
  // The length is the granule position of the last page.
  uint64_t granule = 0;
  bool found = false;
  // Walks back one byte at a time from the last place a 27-byte page header could fit, so the
  // first match is the one nearest the end. A granule of all ones means that no packet ends on
  // that page, so the search goes on. The index is unsigned, hence the explicit break at 0.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (StartsWith(b, at, "OggS") && at + 14 <= b.size()) {
      granule = static_cast<uint64_t>(u32(at + 6)) | (static_cast<uint64_t>(u32(at + 10)) << 32);
      if (granule != ~uint64_t{0}) {
        found = true;
        break;
      }
    }
    if (at == 0) break;
  }
  if (!found) return false;
  out.seconds = static_cast<double>(granule) / out.sampleRate;
  return true;
}

}  // namespace engine::audio
