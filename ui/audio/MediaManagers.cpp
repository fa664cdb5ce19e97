#include "ui/audio/MediaManagers.h"

#include "engine/GameObject.h"
#include "ui/audio/AudioEmptyPlayer.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/AudioSimplePlayer.h"
#include "ui/audio/AudioWebViewPlayer.h"

void AddMediaManagers(engine::GameObject* managerRoot) {
  engine::GameObject* audio = engine::GameObject::Create("AudioManager", managerRoot);
  audio->AddComponent<common::AudioSimplePlayer>();
  audio->AddComponent<common::AudioWebViewPlayer>();
  audio->AddComponent<common::AudioEmptyPlayer>();
  audio->AddComponent<common::AudioManager>();
}
