/*
 * Runs playing sounds as voices on SDL_mixer channels, or as mere bookkeeping when no device
 * opened. Play makes the samples fit the device, StartChannel finds a channel, and later calls
 * look the voice up by id, ignoring ids that have ended. A voice keeps alive the memory the mixer
 * reads, so its channel has to be halted before it is erased. Closing an open device through Reset
 * or ForceSilent drops the voices and raises the generation, which tells sources that their ids
 * are dead.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace engine::audio {

namespace {
constexpr int kChunkFrames = 1024;
constexpr float kMinPitch = 0.05f, kMaxPitch = 3.0f;

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; gains above 1, which mixer groups can produce,
// are cut to full volume.
int MixVolume(float gain) {
  return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Linear resampling of interleaved stereo frames [from, end) by `pitch`.
std::vector<int16_t> Resample(const std::vector<int16_t>& src, int64_t from, float pitch) {
  int64_t frames = static_cast<int64_t>(src.size() / 2) - from;
  std::vector<int16_t> out;
  if (frames <= 0) return out;
  // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000; pitch must be above 0, which Play
  // ensures by clamping.
  int64_t outFrames = static_cast<int64_t>(static_cast<double>(frames) / pitch);
  out.resize(static_cast<size_t>(outFrames) * 2);
  for (int64_t i = 0; i < outFrames; ++i) {
    double pos = static_cast<double>(i) * pitch;
    int64_t a = from + static_cast<int64_t>(pos);
    // The last frame has no successor and is blended with itself. At pitch 1.5, output frame 1
    // lies at 1.5: half of frame 1 and half of frame 2.
    int64_t b = std::min(a + 1, from + frames - 1);
    double t = pos - std::floor(pos);
    for (int c = 0; c < 2; ++c)
      out[static_cast<size_t>(i) * 2 + c] = static_cast<int16_t>(std::lround(
          src[static_cast<size_t>(a) * 2 + c] * (1 - t) + src[static_cast<size_t>(b) * 2 + c] * t));
  }
  return out;
}
// Our 16-bit stereo 44.1 kHz samples in the device's format.
std::vector<uint8_t> ToDeviceFormat(const std::vector<int16_t>& pcm, uint16_t format, int channels,
                                    int rate) {
  std::vector<uint8_t> out(pcm.size() * sizeof(int16_t));
  std::memcpy(out.data(), pcm.data(), out.size());
  SDL_AudioCVT cvt;
  int rc = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate,
                             format, static_cast<Uint8>(channels), rate);
  if (rc <= 0 || out.size() > static_cast<size_t>(INT32_MAX / std::max(1, cvt.len_mult)))
    return out;
  size_t length = out.size();
  out.resize(length * cvt.len_mult);
  cvt.buf = out.data();
  cvt.len = static_cast<int>(length);
  // An empty result makes Play skip the channel, leaving a silent voice.
  if (SDL_ConvertAudio(&cvt) != 0) return {};
  out.resize(static_cast<size_t>(cvt.len_cvt));
  return out;
}
}  // namespace

AudioDevice& AudioDevice::Instance() {
  static AudioDevice device;
  return device;
}

AudioDevice::~AudioDevice() {
  // The process is ending; the mixer may already be gone with SDL, so only forget the voices.
  if (_real) CloseReal();
}

bool AudioDevice::OpenReal() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames) !=
      0) {
    Log::Warning(std::string("Audio: cannot open the device (") + Mix_GetError() +
                 "); sound is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  _channels = Mix_AllocateChannels(kInitialChannels);
  // The device may have opened with another rate or channel count than requested; Play compares
  // these values to decide whether samples need converting.
  Mix_QuerySpec(&_deviceRate, &_deviceFormat, &_deviceChannels);
  return true;
}

// Voices go first, while _real is still true: Release halts channels and frees chunks only then,
// and both must happen before Mix_CloseAudio.
void AudioDevice::CloseReal() {
  for (auto& [id, v] : _voices) Release(*v);
  _voices.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _real = false;
}

bool AudioDevice::Open() {
  if (_open) return true;
  // A failed attempt still counts as open, so a missing driver is not tried again on each Play;
  // Reset or ForceSilent clears _open for another try.
  _real = !_forceSilent && OpenReal();
  _open = true;
  return true;
}

void AudioDevice::ForceSilent(bool silent) {
  if (_forceSilent == silent) return;
  _forceSilent = silent;
  if (!_open) return;
  StopAll();
  if (_real) CloseReal();
  _open = false;
  ++_generation;
  Open();
}

bool AudioDevice::Reset() {
  StopAll();
  bool wasReal = _real;
  if (_real) CloseReal();
  _open = false;
  ++_generation;
  Open();
  // False only when a real device was lost; silent before and silent after counts as success.
  return !wasReal || _real;
}

void AudioDevice::Release(Voice& v) {
  if (v.channel >= 0 && _real) {
    Mix_HaltChannel(v.channel);
    if (v.chunk) Mix_FreeChunk(v.chunk);
  }
  v.channel = -1;
  v.chunk = nullptr;
}

void AudioDevice::ReapFinished() {
  if (!_real) return;
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& v = *it->second;
    // Silent voices have channel -1 and are not reaped here; they last until they are stopped.
    if (v.channel >= 0 && !Mix_Playing(v.channel) && !Mix_Paused(v.channel)) {
      Release(v);
      it = _voices.erase(it);
    } else {
      ++it;
    }
  }
}

AudioDevice::Voice* AudioDevice::Find(uint32_t voice) {
  auto it = _voices.find(voice);
  return it == _voices.end() ? nullptr : it->second.get();
}

uint32_t AudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, double startSeconds,
                           float pitch, bool loop, float gain) {
  if (!clip || !Open()) return 0;
  ReapFinished();
  uint32_t id = _nextVoice++;
  // Callers read 0 as no voice, so the counter skips it when it wraps.
  if (_nextVoice == 0) _nextVoice = 1;
  auto voice = std::make_unique<Voice>();
  voice->clip = clip;
  if (_real && clip->HasData()) {
    // 1.5 seconds is frame 66150. A start at or past the end leaves no bytes, and the voice then
    // gets an id but no channel.
    int64_t from = std::clamp<int64_t>(static_cast<int64_t>(startSeconds * AudioClip::kSampleRate),
                                       0, clip->samples());
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    const uint8_t* data =
        reinterpret_cast<const uint8_t*>(clip->Data().data() + from * AudioClip::kChannels);
    size_t bytes =
        static_cast<size_t>(clip->samples() - from) * AudioClip::kChannels * sizeof(int16_t);
    bool sameFormat = _deviceRate == AudioClip::kSampleRate &&
                      _deviceChannels == AudioClip::kChannels && _deviceFormat == AUDIO_S16SYS;
    // At normal pitch in a matching format the mixer reads the clip's own samples, which
    // voice->clip keeps alive. Otherwise the converted copy must live in voice->owned, since a
    // local buffer would be gone while it plays.
    if (std::abs(pitch - 1.0f) > 0.001f || !sameFormat) {
      std::vector<int16_t> pcm = Resample(clip->Data(), from, pitch);
      voice->owned = ToDeviceFormat(pcm, _deviceFormat, _deviceChannels, _deviceRate);
      data = voice->owned.data();
      bytes = voice->owned.size();
    }
    if (bytes > 0 && bytes <= UINT32_MAX) StartChannel(*voice, id, data, bytes, loop, gain);
  }
  _voices.emplace(id, std::move(voice));
  return id;
}

void AudioDevice::StartChannel(Voice& voice, uint32_t id, const uint8_t* data, size_t bytes,
                               bool loop, float gain) {
  voice.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(data), static_cast<Uint32>(bytes));
  if (!voice.chunk) return;
  int channel = -1;
  // The first -1 asks for any free channel. When none is left the pool doubles, from 32 to 64, 128
  // and 256, and only then is the sound given up.
  while ((channel = Mix_PlayChannel(-1, voice.chunk, loop ? -1 : 0)) < 0 &&
         _channels < kMaxChannels)
    _channels = Mix_AllocateChannels(std::min(kMaxChannels, _channels * 2));
  if (channel < 0) {
    Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
    Log::Warning("Audio: every channel is busy");
    return;
  }
  voice.channel = channel;
  Mix_Volume(channel, MixVolume(gain));
  // A voice that ended after the last reaping may have had this channel: it is over.
  for (auto it = _voices.begin(); it != _voices.end();) {
    if (it->first != id && it->second->channel == channel) {
      if (it->second->chunk) Mix_FreeChunk(it->second->chunk);
      it = _voices.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioDevice::Stop(uint32_t voice) {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return;
  Release(*it->second);
  _voices.erase(it);
}

void AudioDevice::Pause(uint32_t voice) {
  if (Voice* v = Find(voice); v && v->channel >= 0 && _real) Mix_Pause(v->channel);
}

void AudioDevice::Resume(uint32_t voice) {
  if (Voice* v = Find(voice); v && v->channel >= 0 && _real) Mix_Resume(v->channel);
}

void AudioDevice::SetGain(uint32_t voice, float gain) {
  if (Voice* v = Find(voice); v && v->channel >= 0 && _real)
    Mix_Volume(v->channel, MixVolume(gain));
}

void AudioDevice::StopAll() {
  for (auto& [id, v] : _voices) Release(*v);
  _voices.clear();
}

bool AudioSettings::Reset() { return AudioDevice::Instance().Reset(); }

void AudioSettings::ResetAfterFirstBoot(int& bootCounter) {
  if (bootCounter != 0) {
    bool ok = Reset();
    Log::Info(ok ? "AudioSettings Reset Success" : "AudioSettings Reset Failed");
  } else {
    Log::Info("_bootCounter is 0, so no AudioSettings Reset");
  }
  ++bootCounter;
}

// Opens the device if needed; without a real one the answer is the clip rate, 44100.
int AudioSettings::OutputSampleRate() {
  AudioDevice& d = AudioDevice::Instance();
  d.Open();
  int freq = AudioClip::kSampleRate, channels = 0;
  Uint16 format = 0;
  if (d.IsReal()) Mix_QuerySpec(&freq, &format, &channels);
  return freq;
}

}  // namespace engine::audio
