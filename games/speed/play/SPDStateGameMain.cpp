/*
 * Runs the main play state: OnEnable sets up the views and the HUD, waits for the start animation
 * if there is one, and InitSub then starts the clock and listens for records. From there Update
 * counts down a timer that each arriving record resets; when it runs out, Poll asks for the
 * current data and redraws. OnDisable cuts the connection and halts the countdown, and a reply
 * that arrives while the state is inactive is ignored.
 */
#include "games/speed/play/SPDStateGameMain.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/data/MasterDataManager.h"
#include "games/speed/SPDMainScene.h"
#include "games/speed/cards/SPDCardViewManager.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/data/SPDMasterManager.h"
#include "games/speed/hud/SPDGameUIManager.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "games/speed/views/SPDViewTemplates.h"
#include "server/NetworkManager.h"

namespace speed {

namespace {
double InformationInterval() {
  auto* masters = common::MasterDataManager::Instance();
  // 0 without master data, which Update takes as no polling at all.
  return masters ? masters->GetMasterManager<SPDMasterManager>().GetInformationInterval() : 0;
}
}  // namespace

void SPDStateGameMain::OnEnable() {
  SPDMainScene::ShowTable(true);
  // Numbers this entry. The callback of a start animation begun in entry 3 finds 4 after the state
  // was left and entered again, and so doesn't start the clock for the wrong entry.
  ++_entry;
  _clockStarted = false;
  FirebaseAnalytics::ContentView::LogStart();
  SPDViewTemplates::LogView("page_title", "play");
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  if (data->IsGameCreated())
    SPDViewTemplates::LogView("deck", std::to_string(data->GameData().number_of_fields));
  // Seats come first, since the icons the HUD builds below are looked up by seat.
  data->InitPlayerPosition();
  if (SPDCardViewManager* cards = SPDCardViewManager::Instance())
    cards->Initialize(data->GameData(), true);
  if (SPDGameUIManager* hud = SPDGameUIManager::Instance()) hud->Initialize(data->GameData());
  SPDVfxManager* vfx = SPDVfxManager::Instance();
  if (vfx) vfx->Init();
  if (data->IsPlayStartAnimation() && vfx) {
    engine::Ref<SPDStateGameMain> self(this);
    int entry = _entry;
    vfx->PlayGameStart([self, entry] {
      if (self && self->_entry == entry && self->gameObject()->ActiveInHierarchy())
        self->InitSub(false);
    });
  } else {
    // With no animation to wait for, or no manager to play it, the clock has to be started
    // directly or it would never begin.
    InitSub(false);
  }
}

void SPDStateGameMain::InitSub(bool useCurrentTime) {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!data) return;
  _clockStarted = true;
  data->TimerStart(useCurrentTime);
  data->_getGameDataTimer = InformationInterval();
  engine::Ref<SPDStateGameMain> self(this);
  // Dropped first, so that a second call doesn't leave two listeners.
  _dataConnection.Disconnect();
  _dataConnection = data->UpdateGameDataListener().Connect([self](const SPDGameData& record) {
    if (self) self->changeGameDataListener(record);
  });
  // The records that came during the start animation are on screen at once.
  SPDMainScene::RefreshViews();
}

void SPDStateGameMain::changeGameDataListener(const SPDGameData&) {
  if (SPDGameDataManager* data = SPDGameDataManager::Instance())
    data->_getGameDataTimer = InformationInterval();
}

void SPDStateGameMain::Update() {
  SPDGameDataManager* data = SPDGameDataManager::Instance();
  if (!_clockStarted || !data || data->IsGameFinished() || data->_getGameDataTimer <= 0) return;
  data->_getGameDataTimer -= engine::Time::deltaTime();
  if (data->_getGameDataTimer > engine::kTimeEpsilon) return;
  // Wound up again before the request, so that a lost reply is followed by another request one
  // full interval later; a timer left at or below 0 would end the polling.
  data->_getGameDataTimer = InformationInterval();
  Poll();
}

void SPDStateGameMain::Poll() {
  engine::Log::Info("call SpeedInformation because gamedata not updated");
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<SPDStateGameMain> self(this);
  net->SpeedInformation([self](const std::string& reply) {
    SPDGameDataManager* data = SPDGameDataManager::Instance();
    // A reply after the state has gone touches no view of it.
    if (!self || !data || !self->gameObject()->ActiveInHierarchy()) return;
    data->SetSpeedData(reply);
    SPDMainScene::RefreshViews();
  });
}

void SPDStateGameMain::OnDisable() {
  _dataConnection.Disconnect();
  _clockStarted = false;
}

}  // namespace speed
