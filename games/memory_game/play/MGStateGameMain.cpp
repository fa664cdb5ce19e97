/*
 * Runs the play state of the memory game. Entering it connects the grid, the player icons and the
 * record's listener, plays the opening if the record asks for one, and then accepts taps. A tap
 * that passes the checks is stored in the data manager as the first or second pick and sent to the
 * server, and a failed send takes it back. The picks are kept in the data manager and not in this
 * state, so entering in the middle of a turn finds them there. Leaving disconnects the listeners
 * and hides the grid.
 */
#include "games/memory_game/play/MGStateGameMain.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "frame/content/AssetManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "games/memory_game/MGMainScene.h"
#include "games/memory_game/data/MGGameDataManager.h"
#include "games/memory_game/grid/MGCardManager.h"
#include "games/memory_game/views/MGPlayerIconManager.h"
#include "games/memory_game/views/MGViewTemplates.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "ui/vfx/VfxManager.h"

namespace memorygame {

// A card id of 0 means no pick, and a missing data manager counts as no pick too.
bool MGStateGameMain::IsSelectedFirstCard() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  return data && data->FirstSelectCardID() != 0;
}

bool MGStateGameMain::IsSelectedSecondCard() {
  MGGameDataManager* data = MGGameDataManager::Instance();
  return data && data->SecondSelectCardID() != 0;
}

void MGStateGameMain::OnEnable() {
  // Reset on each entry, so that taps are refused until Started() has run again.
  _isStarted = false;
  bool mine = MGMainScene::IsMyTurn();
  UnityMessageManagerWrapper::SendLogEvent(
      "memorygame_view",
      {FirebaseAnalyticsEvent::Param("page_title", mine ? "userturn" : "otherturn")});
  MGGameDataManager* data = MGGameDataManager::Instance();
  MGPlayerIconManager* icons = MGPlayerIconManager::Instance();
  if (!icons) {
    MGMainScene* scene = MGMainScene::Instance();
    // The icons go on the scene's icon layer if there is one, else on the first UI root, else on
    // this state's own object.
    engine::GameObject* parent = scene && scene->_iconLayer ? scene->_iconLayer.Get()
                                 : UIRoots().empty()        ? gameObject()
                                                            : UIRoots().front();
    engine::GameObject* go =
        common::AssetManager::InstantiateByName(MGViewTemplates::PlayerIconManager, parent);
    icons = go ? go->GetComponent<MGPlayerIconManager>() : nullptr;
  }
  if (icons && data) icons->Init(data->ReadyUserIDs());
  engine::Ref<MGStateGameMain> self(this);
  if (MGCardManager* cards = MGCardManager::Instance()) {
    cards->SetOnClickCardListener([self](MGCard* card) {
      if (self) self->OnClickCard(card);
    });
    cards->SetVisible(true);
    cards->SetInteractable(mine);
  }
  // The connection is kept so that OnDisable() can end it; otherwise record changes would go on
  // reaching a state that has been left.
  if (data)
    _recordConnection = data->UpdateGameDataListener().Connect([self](const MemoryGameData& r) {
      if (self) self->onChangeGameData(r);
    });
  common::VfxManager* vfx = common::VfxManager::Instance();
  if (data && data->IsPlayStartAnimation() && vfx) {
    // The opening is a chain: the fade hands over its object, its end starts the start effect, and
    // the end of that calls Started(). Each step checks the state again, as it may be gone by
    // then.
    vfx->PlayFadeOutVfx(
        [self](engine::GameObject* fade) {
          if (self) self->_fadeObject = fade;
        },
        [self] {
          common::VfxManager* vfx = common::VfxManager::Instance();
          if (!self || !vfx) return;
          vfx->PlayStartVfx(common::VfxManager::StartCallback{}, [self] {
            if (self) self->Started();
          });
        },
        false);
  } else {
    Started();
  }
  // Runs on entry without waiting for the opening, so picks already in the record are face up and
  // taken cards hidden for someone who joins during play.
  if (MGCardManager* cards = MGCardManager::Instance(); cards && data)
    cards->SyncGameData(data->FirstSelectCardID(), data->SecondSelectCardID());
}

// Ends the opening, or runs directly when there is none. The fade object is deleted here or, if
// the state is left earlier, in OnDisable(); the reset after each keeps it from being deleted
// twice.
void MGStateGameMain::Started() {
  if (_fadeObject)
    if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->Delete(_fadeObject.Get());
  _fadeObject.Reset();
  if (MGPlayerIconManager* icons = MGPlayerIconManager::Instance()) icons->ShowTurnInfo();
  _isStarted = true;
}

void MGStateGameMain::OnDisable() {
  _recordConnection.Disconnect();
  if (MGCardManager* cards = MGCardManager::Instance()) {
    cards->SetOnClickCardListener(nullptr);
    cards->SetVisible(false);
  }
  if (_fadeObject)
    if (common::VfxManager* vfx = common::VfxManager::Instance()) vfx->Delete(_fadeObject.Get());
  _fadeObject.Reset();
}

// The turn is asked of the main scene, so the record passed in is not read; the grid opens or
// closes to taps with each change.
void MGStateGameMain::onChangeGameData(const MemoryGameData&) {
  if (MGCardManager* cards = MGCardManager::Instance())
    cards->SetInteractable(MGMainScene::IsMyTurn());
}

// A refused tap leaves the record unchanged. With no picks, tapping card 7 makes it the first;
// tapping 7 again is refused, tapping 9 makes it the second, and a further tap is refused until a
// pick is cleared. The card is not turned here.
void MGStateGameMain::OnClickCard(MGCard* card) {
  MGGameDataManager* data = MGGameDataManager::Instance();
  if (!card || !data) return;
  int32_t id = card->CardData().card_id;
  engine::Log::Info("[OnClickCard] cardID:" + std::to_string(id));
  if (!_isStarted) {
    engine::Log::Info("[OnClickCard] return 開始前");
    return;
  }
  if (!MGMainScene::IsMyTurn()) return;
  if (data->IsAcquired(id)) {
    engine::Log::Info("選択済み");
    return;
  }
  if (IsSelectedFirstCard() && IsSelectedSecondCard()) {
    engine::Log::Info("2枚選択済み");
    return;
  }
  if (IsSelectedFirstCard()) {
    if (data->FirstSelectCardID() == id) {
      engine::Log::Info("同じカードを選択している");
      return;
    }
    engine::Log::Info("2枚目選択");
    // Stored before the request goes out, so that a quick further tap meets the checks above
    // instead of sending another pick.
    data->SetSecondSelectCardID(id);
    SendPick(false, id);
    return;
  }
  engine::Log::Info("1枚目選択");
  data->SetFirstSelectCardID(id);
  SendPick(true, id);
}

void MGStateGameMain::SendPick(bool first, int32_t cardID) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // A refused or lost pick is let go, so that the player can tap again.
  auto onResult = [first, cardID](const std::shared_ptr<Network>& result) {
    // A null result is handled as an error. The callback captures only values and not the state,
    // so it can still release the pick after the state has been left.
    auto code = result ? result->ResultCode() : Network::NetworkResultCode::Error;
    engine::Log::Info("カード選択結果 " + std::to_string(static_cast<int>(code)));
    // A request that never got through (its retries spent) leaves no pick on the server either.
    if (code == Network::NetworkResultCode::Success) return;
    MGGameDataManager* data = MGGameDataManager::Instance();
    if (!data) return;
    // Cleared only while it is still this card, so a late failure does not wipe a newer pick.
    if (first && data->FirstSelectCardID() == cardID) data->SetFirstSelectCardID(0);
    if (!first && data->SecondSelectCardID() == cardID) data->SetSecondSelectCardID(0);
  };
  if (first)
    net->MemoryGameFirstSelectCard(cardID, onResult);
  else
    net->MemoryGameSecondSelectCard(cardID, onResult);
}

}  // namespace memorygame
