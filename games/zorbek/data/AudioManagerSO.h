#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/audio/AudioManager.h"

namespace zorbek {

// A target that content (animations, buttons) calls to play a sound: on the audio service it
// was given, else on the resident one, else nowhere.
class AudioManagerSO {
 public:
  void SetAudioManager(common::AudioManager* audioManager) { _audioManager = audioManager; }
  void PlaySfx(const std::string& fileName) const {
    common::AudioManager* audio =
        _audioManager ? _audioManager.Get() : common::AudioManager::Instance();
    if (audio) audio->PlaySfx(fileName);
  }

 private:
  engine::Ref<common::AudioManager> _audioManager;
};

}  // namespace zorbek
