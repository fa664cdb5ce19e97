/*
 * Creates the PhotonManager object for a realtime scene and chooses the alert shown when its
 * connection drops. PhotonScene::Start calls CreateManager only when no manager exists yet, then
 * ties OpenDisconnectDialog to the manager's disconnect event. Both functions look up the
 * application data on each call and carry on without it.
 */
#include "rooms/PhotonScene.h"

#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/Template.h"
#include "rooms/PhotonCommonRPC.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonMyPrefabPool.h"
#include "ui/dialog/DialogManager.h"

namespace common {
namespace {

// The manager's template: the manager, the team store, the remote-call carrier and the pool
// through which the room service creates networked objects.
engine::GameObject* BuildManagerTemplate(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(PhotonSceneSupport::kDefaultManagerTemplate, parent);
  root->AddComponent<PhotonGameDataManager>();
  root->AddComponent<PhotonCommonRPC>();
  root->AddComponent<PhotonMyPrefabPool>();
  root->AddComponent<PhotonManager>();
  return root;
}

}  // namespace

PhotonManager* PhotonSceneSupport::CreateManager(const std::string& templateName,
                                                 engine::GameObject* parent) {
  // Registers the built-in builder only when the name is still free, so a builder already
  // registered under it is kept. Any other template name gets no builder from here.
  if (templateName == kDefaultManagerTemplate && !TemplateRegistry::Has(templateName))
    TemplateRegistry::Register(templateName, BuildManagerTemplate);
  engine::GameObject* object = AssetManager::InstantiateByName(templateName, parent);
  PhotonManager* manager = object ? object->GetComponent<PhotonManager>() : nullptr;
  if (!manager) {
    engine::Log::Error("PhotonScene: the template " + templateName + " carries no PhotonManager");
    return nullptr;
  }
  // Without application data the manager is still returned, but no app id is set here; an absent
  // id is set as an empty string.
  if (ApplicationDataManager* app = ApplicationDataManager::Instance()) {
    std::string appId = app->AppIdPUN().value_or("");
    engine::Log::Info("AppIdPUN:" + appId);
    manager->SetAppId(appId);
  }
  return manager;
}

void PhotonSceneSupport::OpenDisconnectDialog() {
  auto* dialogs = ui::dialog::DialogManager::Instance();
  if (!dialogs) return;
  ApplicationDataManager* app = ApplicationDataManager::Instance();
  // The friend wording is also the fallback when the application data is missing.
  if (app && app->IsVersusMode())
    dialogs->OpenDisconnectPhotonVersusModeDialog(false);
  else
    dialogs->OpenDisconnectPhotonDialog(true);
}

}  // namespace common
