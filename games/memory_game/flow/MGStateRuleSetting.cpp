/*
 * Lets the owner set the rules and start the game while the other players read how to play.
 * Enabling hides both sides and asks the server for the record; the reply is merged first and then
 * opens the side that fits this user. Pressing start only sends the request. Leaving is decided by
 * the per-frame check, which moves owner and participants alike to the loading state as soon as
 * the record holds cards.
 */
#include "games/memory_game/flow/MGStateRuleSetting.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/data/MasterDataManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/views/MGModeRuleSetting.h"
#include "games/memory_game/views/MGViewTemplates.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace memorygame {

namespace {
void LogPage(const char* page) {
  UnityMessageManagerWrapper::SendLogEvent("memorygame_view",
                                           {FirebaseAnalyticsEvent::Param("page_title", page)});
}
}  // namespace

void MGStateRuleSetting::OnEnable() {
  _once = false;
  _started = false;
  // Neither side shows until the reply arrives, and without a network manager both stay hidden.
  if (_ownerRoot) _ownerRoot->SetActive(false);
  if (_participantRoot) _participantRoot->SetActive(false);
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<MGStateRuleSetting> self(this);
  // The reply may come after the state is destroyed, so the callback goes through a reference it
  // can test.
  net->MemoryGameGetInfo([self](const std::string& reply) {
    if (self) self->SetUp(reply);
  });
}

void MGStateRuleSetting::SetUp(const std::string& reply) {
  engine::Log::Info("MemoryGameGetInfo Resp:" + reply);
  // If the merged reply already holds cards, as when the game was created earlier, the next update
  // leaves this state.
  if (MGGameDataManager* data = MGGameDataManager::Instance()) data->SetMemoryGameData(reply);
  engine::Ref<MGStateRuleSetting> self(this);
  if (common::UserDataManager::IsOwner()) {
    LogPage("setting");
    if (_ownerRoot) _ownerRoot->SetActive(true);
    auto* masters = common::MasterDataManager::Instance();
    // The count starts from the master's default, or 0 without masters, and is what the create
    // request sends unless the view reports a change.
    _numberOfCards = masters ? masters->DefaultNumberOfCards() : 0;
    // The view is made on the first setup and kept for later ones, so its callbacks are attached
    // just once.
    if (!_modeRuleSettingUI && _ownerRoot) {
      engine::GameObject* go = common::AssetManager::InstantiateByName(
          MGViewTemplates::ModeRuleSetting, _ownerRoot.Get());
      _modeRuleSettingUI = go ? go->GetComponent<MGModeRuleSetting>() : nullptr;
      if (_modeRuleSettingUI) {
        _modeRuleSettingUI->OnClickStart = [self] {
          if (self) self->OnClickStartGame();
        };
        _modeRuleSettingUI->OnValueChanged = [self](Constants::RuleType type, int value) {
          if (self) self->ModeRuleSettingOnValueChanged(type, value);
        };
      }
    }
    if (_modeRuleSettingUI) _modeRuleSettingUI->SetStartInteractable(true);
  } else {
    LogPage("howtoplay");
    if (_participantRoot) _participantRoot->SetActive(true);
    if (!_howToPlayUI && _participantRoot)
      _howToPlayUI = common::AssetManager::InstantiateByName(MGViewTemplates::HowToPlay,
                                                             _participantRoot.Get());
  }
  _started = false;
}

void MGStateRuleSetting::Update() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  // The flag is cleared on enable and set before the change, so each visit logs the start and
  // changes state at most once, however many frames still run.
  if (_once || !data || !data->IsGameCreated()) return;
  _once = true;
  FirebaseAnalytics::ContentView::LogStart();
  if (MGMainScene* scene = MGMainScene::Instance())
    MGMainScene::ChangeState(scene->_mgStateGameLoading.Get());
}

void MGStateRuleSetting::OnClickStartGame() {
  if (_started) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // Set before the request goes out, so a second press while it is pending sends nothing. It comes
  // after the manager check, so a press that could not be sent does not block the next one.
  _started = true;
  if (_modeRuleSettingUI) _modeRuleSettingUI->SetStartInteractable(false);
  engine::Ref<MGStateRuleSetting> self(this);
  net->MemoryGameCreate(_numberOfCards, [self](const std::string& reply) {
    // After a successful reply the flag and the disabled button stay as they are, which rules out
    // a second create while the dealt cards are on their way.
    if (!self || !Network::IsFailedReply(reply)) return;
    // A create that did not go through leaves the owner able to start again; the dealing
    // push moves every client on when it did.
    engine::Log::Warning("MemoryGameCreate failed: " + reply);
    self->_started = false;
    if (self->_modeRuleSettingUI) self->_modeRuleSettingUI->SetStartInteractable(true);
  });
}

// The value is only stored here; it reaches the server with the create request.
void MGStateRuleSetting::ModeRuleSettingOnValueChanged(Constants::RuleType type, int value) {
  if (type == Constants::RuleType::NumberOfCards) _numberOfCards = value;
}

}  // namespace memorygame
