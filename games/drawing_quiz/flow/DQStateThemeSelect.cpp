/*
 * Runs the theme choice from building the view to reporting the pick. Enabling creates the view,
 * fills it from the game record and then hooks up its callbacks and the record updates. A click
 * and the countdown's end both finish in SendThemeSelect, where two flags shared by the whole
 * state let one request through at a time and none after a success. Record updates merely redraw
 * the view; nothing here changes the state.
 */
#include "games/drawing_quiz/flow/DQStateThemeSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/util/IfAlive.h"
#include "games/drawing_quiz/data/DQGameDataManager.h"
#include "games/drawing_quiz/flow/DQAnalytics.h"
#include "games/drawing_quiz/views/DQThemeSelectView.h"
#include "server/Network.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace drawing_quiz {

// The flags are cleared first because the same state object can be enabled again. The view has to
// exist before it is filled and before its listeners are set.
void DQStateThemeSelect::OnEnable() {
  _sendBlock = false;
  _isThemeSelected = false;
  CreateThemeSelectView();
  InitThemeSelectView();
  AddListenerEvent();
}

// Listeners come off while the view reference is still set, since RemoveListenerEvent reaches the
// view through it.
void DQStateThemeSelect::OnDisable() {
  RemoveListenerEvent();
  _timeUpSend.Dispose();
  if (_themeSelectView) engine::Destroy(_themeSelectView->gameObject());
  _themeSelectView = nullptr;
}

void DQStateThemeSelect::CreateThemeSelectView() {
  if (_themeSelectView) engine::Destroy(_themeSelectView->gameObject());
  engine::GameObject* ui = UIRoots().empty() ? gameObject() : UIRoots().front();
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(DQThemeSelectView::TemplateName, ui);
  _themeSelectView = go ? go->GetComponent<DQThemeSelectView>() : nullptr;
}

void DQStateThemeSelect::InitThemeSelectView() {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!_themeSelectView || !data) return;
  const int32_t user = common::UserDataManager::UserIDWithExceptObserver();
  const DQGameData& record = data->GameData();
  // With no offered themes the view receives an empty list, so it is still initialised.
  _themeSelectView->Init(IsObserver(), record.select_theme_data, record.GetGamePlayerData(user),
                         data->GetSelectableThemes(user).value_or(std::vector<DQThemeData>{}));
}

void DQStateThemeSelect::AddListenerEvent() {
  if (_themeSelectView) {
    _themeSelectView->_timeUpListener = common::IfAlive(this, &DQStateThemeSelect::TimeUpRoutine);
    _themeSelectView->_onClickDecisionListener =
        common::IfAlive(this, &DQStateThemeSelect::ThemeDecidedRoutine);
  }
  if (DQGameDataManager* data = DQGameDataManager::Instance())
    _updateConnection =
        data->UpdateGameDataListener().Connect(common::IfAlive(this, &DQStateThemeSelect::UIUpdte));
}

void DQStateThemeSelect::RemoveListenerEvent() {
  if (_themeSelectView) {
    _themeSelectView->_timeUpListener = nullptr;
    _themeSelectView->_onClickDecisionListener = nullptr;
  }
  _updateConnection.Disconnect();
}

void DQStateThemeSelect::ThemeDecidedRoutine(int32_t themeID) { SendThemeSelect(themeID); }

void DQStateThemeSelect::TimeUpRoutine(int32_t themeID) {
  // Nothing selected on screen: the record's choice, else the first offered theme.
  if (themeID <= 0) {
    // Fallback for an argument of 0 or less. With no decided theme in the record and offered ids
    // 12 and 7, themeID becomes 12. With nothing offered it stays as it was, and SendThemeSelect
    // later drops it.
    if (DQGameDataManager* data = DQGameDataManager::Instance()) {
      const int32_t user = common::UserDataManager::UserIDWithExceptObserver();
      const DQGamePlayerData* mine = data->GameData().GetGamePlayerData(user);
      if (mine && DQGameDataManager::IsThemeDecided(mine->selected_theme_id))
        themeID = mine->selected_theme_id;
      else if (auto offered = data->GetSelectableThemes(user); offered && !offered->empty())
        themeID = offered->front().id;
    }
  }
  if (_themeSelectView) _themeSelectView->UIUpdate(themeID, IsObserver(), !_isThemeSelected);
  _timeUpSend.Dispose();
  // A click during the delay sends at once, and the timer's own call then stops at the flags. If
  // that click's request has already failed, the timer's call acts as a second try.
  _timeUpSend =
      engine::rx::Timer(TimeUpSendDelay, common::IfAlive(this, [themeID](DQStateThemeSelect& self) {
                          self.SendThemeSelect(themeID);
                        }));
  _timeUpSend.AddToDisable(this);
}

void DQStateThemeSelect::SendThemeSelect(int32_t themeID) {
  if (_sendBlock || _isThemeSelected || themeID <= 0) return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  // Set before the request leaves, so a second click or the timer cannot send again while the
  // reply is pending.
  _sendBlock = true;
  engine::Ref<DQStateThemeSelect> self(this);
  net->DrawingQuizThemeSelect(themeID, [self, themeID](const std::shared_ptr<Network>& reply) {
    // The reply may arrive after the state was left; a later enable has its own flags, which a
    // disabled state must not touch.
    if (!self || !self->IsActiveAndEnabled()) return;
    if (reply && reply->ResultCode() == Network::NetworkResultCode::Success) {
      self->_isThemeSelected = true;
      if (self->_themeSelectView) self->_themeSelectView->UIUpdate(themeID, IsObserver(), false);
      self->FireBaseEvent(themeID);
      return;
    }
    // A failed reply reopens sending. After a success the block stays set until the next enable.
    self->_sendBlock = false;
  });
}

void DQStateThemeSelect::UIUpdte(const DQGameData& record) {
  if (!_themeSelectView) return;
  const DQGamePlayerData* mine =
      record.GetGamePlayerData(common::UserDataManager::UserIDWithExceptObserver());
  // A user without an entry in the record is shown as having chosen theme 0.
  _themeSelectView->UIUpdate(mine ? mine->selected_theme_id : 0, IsObserver(), false);
}

void DQStateThemeSelect::FireBaseEvent(int32_t themeID) {
  DQGameDataManager* data = DQGameDataManager::Instance();
  if (!data) return;
  auto offered = data->GetSelectableThemes(common::UserDataManager::UserIDWithExceptObserver());
  if (!offered) return;
  std::string choices;
  // Joins the offered ids with commas: 3, 8 and 15 become "3, 8, 15".
  for (const DQThemeData& t : *offered) {
    if (!choices.empty()) choices += ", ";
    choices += std::to_string(t.id);
  }
  SendViewLog(
      {{"name", "thema_choose"}, {"choices", choices}, {"selected", std::to_string(themeID)}});
}

}  // namespace drawing_quiz
