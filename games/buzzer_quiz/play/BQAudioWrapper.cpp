/*
 * Logs a sound effect's name, then plays it through the shared audio manager; without a manager,
 * only logging remains.
 */
#include "games/buzzer_quiz/play/BQAudioWrapper.h"

#include "engine/Log.h"
#include "ui/audio/AudioManager.h"

namespace buzzer_quiz {

void BQAudioWrapper::PlaySfx(const std::string& name) {
  engine::Log::Info("PlaySfx " + name);
  if (auto* audio = common::AudioManager::Instance())
    audio->PlaySfx(name, common::AudioManager::kDefaultVolume, 1, 0);
}

}  // namespace buzzer_quiz
