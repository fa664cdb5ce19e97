/*
 * Runs the rule screen, with the pile choice for the owner and the instructions for everyone else.
 * The owner's press sends a create request, but its reply does not change the state. Update
 * instead watches the shared record and moves on when it holds cards, so the owner and the others
 * leave by the same path. The child views live from OnEnable to OnDisable and are built anew on
 * the next visit.
 */
#include "games/speed/flow/SPDStateRuleSetting.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/data/MasterDataManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/data/SPDMasterManager.h"
#include "games/speed/flow/SPDModeRuleSetting.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace speed {

void SPDStateRuleSetting::OnEnable() {
  SPDMainScene::ShowTable(false);
  // A new visit must accept a start press again, even if the last one ended with a request sent.
  _started = false;
  if (_ownerRoot) _ownerRoot->SetActive(false);
  if (_participantRoot) _participantRoot->SetActive(false);
  SPDViewTemplates::LogView("page_title", "setting");
  if (common::UserDataManager::IsOwner()) {
    if (!_modeRuleSettingUI && _ownerRoot) {
      engine::GameObject* go = common::AssetManager::InstantiateByName(
          SPDViewTemplates::ModeRuleSetting, _ownerRoot.Get());
      _modeRuleSettingUI = go ? go->GetComponent<SPDModeRuleSetting>() : nullptr;
      if (_modeRuleSettingUI) {
        engine::Ref<SPDStateRuleSetting> self(this);
        // The callback holds a reference and tests it, since the panel could call after this state
        // is gone.
        _modeRuleSettingUI->OnClickStart = [self](int32_t piles) {
          if (self) self->OnClickStartGame(piles);
        };
        auto* masters = common::MasterDataManager::Instance();
        auto* users = common::UserDataManager::Instance();
        int players = users ? users->NumberOfPlayers() : 0;
        // Without a MasterDataManager, a temporary manager that holds no master answers with its
        // default of 2, 3 and 4.
        _modeRuleSettingUI->Init(
            masters ? masters->GetMasterManager<SPDMasterManager>().GetNumberOfCarsTable(players)
                    : SPDMasterManager{}.GetNumberOfCarsTable(players));
      }
    }
    if (_ownerRoot) _ownerRoot->SetActive(true);
  } else {
    if (_participantRoot) _participantRoot->SetActive(true);
    if (!_howToPlayUI && _participantRoot)
      _howToPlayUI = common::AssetManager::InstantiateByName(SPDViewTemplates::HowToPlay,
                                                             _participantRoot.Get());
  }
}

void SPDStateRuleSetting::OnDisable() {
  // The whole object is destroyed, not just the component. The references are cleared because
  // OnEnable builds a view only where none is held.
  if (_modeRuleSettingUI) engine::Destroy(_modeRuleSettingUI->gameObject());
  if (_howToPlayUI) engine::Destroy(_howToPlayUI.Get());
  _modeRuleSettingUI = nullptr;
  _howToPlayUI = nullptr;
}

void SPDStateRuleSetting::OnClickStartGame(int32_t numberOfFields) {
  // Further presses are ignored while a request is under way, and also after it succeeds, until
  // the record arrives.
  if (_started) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // Raised before the call, so that a failure reported at once can still lower it. With no
  // NetworkManager it stays down and the button can be pressed again.
  _started = true;
  engine::Ref<SPDStateRuleSetting> self(this);
  net->SpeedCreate(numberOfFields, [self](const std::shared_ptr<Network>& result) {
    // A missing result counts as a failure, just like any code other than Success.
    if (!self || (result && result->ResultCode() == Network::NetworkResultCode::Success)) return;
    // The owner may press start again; a create that went through moves everyone on by its push.
    engine::Log::Warning("SpeedCreate failed");
    self->_started = false;
  });
}

void SPDStateRuleSetting::Update() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (_once || !data || !data->IsGameCreated()) return;
  // Set ahead of the change so that later frames do not ask for it a second time.
  _once = true;
  SPDMainScene* scene = SPDMainScene::Instance();
  if (!scene) return;
  auto* app = common::ApplicationDataManager::Instance();
  if (app && app->IsObserver()) {
    // An observer may join when the game is already further on. When the sync returns true it has
    // dealt with the change, and entering the main state here would override it.
    if (scene->GameStateSync()) return;
  }
  SPDMainScene::ChangeState(scene->_spdStateMain.Get());
}

}  // namespace speed
