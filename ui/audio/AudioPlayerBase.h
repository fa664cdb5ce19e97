/*
 * Common interface of the sound players, with empty bodies in place of pure virtual methods: a
 * player overrides just the operations it supports, and AudioManager can call the rest without
 * asking which player it has. The two queries answer neutrally, with channel 0 and with false.
 */
#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace common {

// What every audio player offers; each operation does nothing here.
class AudioPlayerBase : public engine::Behaviour {
 public:
  virtual void Init() {}
  // Returns the effect channel used.
  virtual int PlaySfx(const std::string& name, float volume, float pitch, float time) { return 0; }
  virtual void StopSfx(int channelIndex) {}
  virtual void PlayBgm(const std::string& name, bool loop, float volume, float delay) {}
  virtual bool IsPlayingBgm(const std::string& name) const { return false; }
  virtual void StopBgm() {}
  virtual void FadeBgm(int ms) {}
  virtual void FadeBgmInto(const std::string& name, int ms, float volume, bool loop) {}
  virtual void StopAll() {}
  virtual void SetBgmVolume(float volume) {}
  virtual void ResetBgmVolume() {}
  virtual void SetDefaultBgmVolume(float volume) {}
  virtual void SetDefaultSfxVolume(float volume) {}
};

}  // namespace common
