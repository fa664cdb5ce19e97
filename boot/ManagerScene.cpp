/*
 * Gathers the long-lived managers on one object and registers the templates and card art that go
 * with them. BuildManagerScene only makes the root, while AddResidentManagers does the work on
 * whatever root it is given. Start-up code later finds the managers through their Instance
 * functions, so it depends on this set being complete.
 */
#include "boot/ManagerScene.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "frame/bridge/ApplicationBackgroundObserver.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/content/DownLoadManager.h"
#include "frame/scenes/FadeManager.h"
#include "frame/scenes/ForceRenderRate.h"
#include "frame/time/GameTime.h"
#include "frame/data/MasterDataManager.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/bridge/NativeMessageReceiver.h"
#include "frame/bridge/NativeShareManager.h"
#include "frame/states/StateManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/bridge/WebViewManager.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"
#include "ui/audio/MediaManagers.h"
#include "ui/cards/CardArt.h"
#include "ui/kana/KanaTemplates.h"
#include "ui/text/KitManagers.h"
#include "ui/widgets/WidgetKit.h"

namespace boot {

void BuildManagerScene(engine::Scene& scene) {
  AddResidentManagers(engine::GameObject::Create("Managers", scene));
}

void AddResidentManagers(engine::GameObject* managerRoot) {
  // The host bridge first: the others may send or listen as soon as they wake.
  managerRoot->AddComponent<UnityMessageManagerWrapper>();
  // The host addresses its notices to this object by name.
  engine::GameObject::Create(std::string(NativeMessageReceiver::ObjectName), managerRoot)
      ->AddComponent<NativeMessageReceiver>();
  // Entry looks this one up through Require, as it does NetworkManager, Receiver, UserDataManager
  // and MySceneManager; without one of them start-up stops or skips a step and logs its name.
  managerRoot->AddComponent<common::ApplicationDataManager>();
  managerRoot->AddComponent<NetworkManager>();
  managerRoot->AddComponent<common::Receiver>();
  managerRoot->AddComponent<common::UserDataManager>();
  managerRoot->AddComponent<MySceneManager>();
  managerRoot->AddComponent<StateManager>();
  // This and BackgroundManager go through their own Create with the root as argument, not through
  // a plain AddComponent.
  FadeManager::Create(managerRoot);
  BackgroundManager::Create(managerRoot);
  managerRoot->AddComponent<GameTime>();
  managerRoot->AddComponent<common::AssetManager>();
  managerRoot->AddComponent<common::DownLoadManager>();
  managerRoot->AddComponent<common::MasterDataManager>();
  managerRoot->AddComponent<NativeShareManager>();
  managerRoot->AddComponent<WebViewManager>();
  managerRoot->AddComponent<ApplicationBackgroundObserver>();
  managerRoot->AddComponent<ForceRenderRate>();
  common::AddTextManagers(managerRoot);
  ::AddMediaManagers(managerRoot);
  // The registrations take no root: they are not components of the managers' object.
  common::RegisterWidgetTemplates();
  common::CardArt::Register();
  KanaTemplates::Register();
}

}  // namespace boot
