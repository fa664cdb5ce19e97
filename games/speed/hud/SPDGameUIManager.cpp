/*
 * Draws the Speed HUD from a game record: Initialize builds the seat icons, and each later
 * UIUpdate hands them the record, shows the local player's clear time once cleared and sets the
 * alert. The clock runs apart from the records: TimerStart stores its zero, Update redraws the
 * time from it while the timer runs, and a finished record stops it with the last text left
 * standing.
 */
#include "games/speed/hud/SPDGameUIManager.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "frame/scenes/Template.h"
#include "games/speed/data/SPDGameDataManager.h"
#include "games/speed/hud/SPDPlayerIconView.h"
#include "games/speed/hud/SPDVfxManager.h"
#include "server/UserDataManager.h"

namespace speed {

void SPDGameTime::Init(int32_t numberOfPlayers) {
  if (numberOfPlayers != 3) return;
  if (auto* rect = GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{0, ThreePlayersRaise});
}

void SPDGameTime::UIUpdate(std::chrono::duration<double> span) {
  double s = span.count();
  // Before the zero the seconds are rounded up, after it down: -2.3 shows as 3 and 2.9 as 2, so
  // the countdown reaches 0 only at the zero itself.
  auto whole = static_cast<long long>(s < 0 ? std::ceil(-s) : std::floor(s));
  if (auto* text = _timeText.Get())
    text->SetText(SPDGameDataManager::FormatTime(std::chrono::seconds(whole)));
}

void SPDUserClearTime::SetClearTime(const std::string& text) {
  if (auto* label = _userClearTime.Get()) label->SetText(text);
}
void SPDUserClearTime::ShowClearTime() {
  if (_root) _root->SetActive(true);
}
void SPDUserClearTime::HideClearTime() {
  if (_root) _root->SetActive(false);
}

void SPDGameUIManager::Initialize(const SPDGameData& record) {
  // The icons are made anew on each call, so the earlier set goes first. If the template yields
  // nothing, the reference becomes null and the later calls skip the icons.
  if (auto* old = _playerIconViewController.Get()) engine::Destroy(old->gameObject());
  engine::GameObject* made = Template("SPDPlayerIconViewController", "SPDPlayerIconViewController")
                                 .Instantiate(_playerIconViewRoot.Get());
  _playerIconViewController = made ? made->GetComponent<SPDPlayerIconViewController>() : nullptr;
  if (auto* controller = _playerIconViewController.Get()) controller->Init(record);
  auto* users = common::UserDataManager::Instance();
  if (auto* time = _gameTime.Get()) time->Init(users ? users->NumberOfPlayers() : 0);
}

void SPDGameUIManager::UIUpdate(const SPDGameData& record) {
  if (auto* controller = _playerIconViewController.Get()) controller->UIUpdate(record);
  int32_t me = common::UserDataManager::UserIDWithExceptObserver();
  if (record.IsClearUser(me)) {
    if (auto* clear = _userClearTime.Get()) {
      SPDGameDataManager* data = SPDGameDataManager::Instance();
      clear->SetClearTime(data ? data->GetServerClearTimeString(me) : "");
      clear->ShowClearTime();
    }
    if (auto* vfx = SPDVfxManager::Instance()) vfx->FieldWhite();
  }
  UpdateAlert(record, me);
  if (record.is_finished) TimerStop();
}

bool SPDGameUIManager::ShouldAlert(const SPDGameData& record, int32_t userID) {
  if (record.is_finished || record.IsClearUser(userID)) return false;
  for (int32_t id : record.user_ids.value_or(std::vector<int32_t>{})) {
    // The player's own seat and those who cleared or left can't raise the alert. Of the rest, one
    // with a hand and 10 cards left is enough, while 11 is not.
    if (id == userID || record.IsClearUser(id) || record.IsLeaveUser(id)) continue;
    if (record.GetHandCardData(id) && record.GetRemainingCardCount(id) <= AlertRemaining)
      return true;
  }
  return false;
}

void SPDGameUIManager::UpdateAlert(const SPDGameData& record, int32_t userID) {
  SPDVfxManager* vfx = SPDVfxManager::Instance();
  if (!vfx) return;
  if (ShouldAlert(record, userID)) {
    vfx->PlayAlert();
  } else {
    vfx->StopAlert();
  }
}

void SPDGameUIManager::TimerStart(GameTime::TimePoint startTime) {
  _startTime = startTime;
  _playTimer = true;
}

void SPDGameUIManager::Update() {
  if (!_playTimer) return;
  if (auto* time = _gameTime.Get()) time->UIUpdate(GameTime::Now() - _startTime);
}

}  // namespace speed
