/*
 * Prepares the media services of the manager scene: the effect, share and atlas builders are
 * registered first, then the audio object and the effect and preview managers are created under
 * the given root.
 */
#include "ui/audio/MediaManagers.h"

#include "engine/GameObject.h"
#include "ui/atlas/AtlasArt.h"
#include "ui/audio/AudioEmptyPlayer.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/AudioSimplePlayer.h"
#include "ui/audio/AudioWebViewPlayer.h"
#include "ui/share/PreviewImageManager.h"
#include "ui/share/ShareComposition.h"
#include "ui/vfx/VfxManager.h"
#include "ui/vfx/VfxTemplates.h"

void AddMediaManagers(engine::GameObject* managerRoot) {
  // Builders are code, the same for every player of the process.
  common::RegisterVfxTemplates();
  common::ShareComposition::Register();
  common::AtlasArt::Register();

  engine::GameObject* audio = engine::GameObject::Create("AudioManager", managerRoot);
  // The players are added ahead of the manager, so its EnsurePlayers finds them in place and adds
  // none.
  audio->AddComponent<common::AudioSimplePlayer>();
  audio->AddComponent<common::AudioWebViewPlayer>();
  audio->AddComponent<common::AudioEmptyPlayer>();
  audio->AddComponent<common::AudioManager>();
  common::VfxManager::Create(managerRoot);
  common::PreviewImageManager::Create(managerRoot);
}
