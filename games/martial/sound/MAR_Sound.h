#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace martial {

// One named sound of the manager's tables; the name is its clip's.
struct MAR_Sound {
  engine::audio::AudioClipPtr audioClip;
  float volume = 0.5f;

  std::string Name() const { return audioClip ? audioClip->name : std::string(); }
};

}  // namespace martial
