#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

struct Mix_Chunk;

namespace engine::audio {

// The sound output of the process (one device, shared by every world): SDL_mixer on SDL's
// audio driver, or, when no device opens, a silent stand-in that accepts the same calls.
// Voices are the device's playing sounds, named by ids that are never reused.
class AudioDevice {
 public:
  static AudioDevice& Instance();
  ~AudioDevice();

  // Opens on first use; true when either backend is ready (always, once tried).
  bool Open();
  bool IsOpen() const { return _open; }
  // True when sound really goes to SDL_mixer.
  bool IsReal() const { return _real; }
  // Tests: use the silent stand-in even when a device exists (closes a real one).
  void ForceSilent(bool silent);
  // Closes and opens the device again with the same configuration; every voice ends.
  bool Reset();
  // Increases with every reset, so that sources notice their voices are gone.
  uint64_t Generation() const { return _generation; }

  // Starts a voice `startSeconds` into the clip at `pitch` (by resampling) and `gain` (0..1).
  // A looping voice repeats the part from the start offset. 0 when nothing could start.
  uint32_t Play(const std::shared_ptr<const AudioClip>& clip, double startSeconds, float pitch,
                bool loop, float gain);
  void Stop(uint32_t voice);
  void Pause(uint32_t voice);
  void Resume(uint32_t voice);
  void SetGain(uint32_t voice, float gain);
  void StopAll();
  size_t VoiceCount() const { return _voices.size(); }

  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 256;

 private:
  AudioDevice() = default;
  struct Voice {
    int channel = -1;  // -1: silent
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<const AudioClip> clip;  // keeps samples alive while the mixer reads them
    std::vector<uint8_t> owned;             // resampled or converted samples
  };
  bool OpenReal();
  void CloseReal();
  void Release(Voice& v);
  void StartChannel(Voice& voice, uint32_t id, const uint8_t* data, size_t bytes, bool loop,
                    float gain);
  void ReapFinished();
  Voice* Find(uint32_t voice);

  bool _open = false, _real = false, _forceSilent = false;
  int _channels = 0;
  int _deviceRate = AudioClip::kSampleRate, _deviceChannels = AudioClip::kChannels;
  uint16_t _deviceFormat = 0;
  uint64_t _generation = 0;
  uint32_t _nextVoice = 1;
  std::unordered_map<uint32_t, std::unique_ptr<Voice>> _voices;
};

// Process-wide audio settings, as the games call them.
class AudioSettings {
 public:
  // Resets the audio output with its current configuration; false when it did not reopen.
  static bool Reset();
  // A scene's audio start: the process's first (bootCounter 0) keeps the output, every later one
  // resets it; either way logged, and bootCounter counts the start.
  static void ResetAfterFirstBoot(int& bootCounter);
  static int OutputSampleRate();
};

}  // namespace engine::audio
