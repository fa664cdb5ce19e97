/*
 * Fills the ranking with rows and turns button clicks into callbacks given by the owner. Init and
 * InitWithDummyData are alternative entries: each adds rows through AddRow, stores its callbacks
 * and ends in BindButtons. A click then travels from the button through a guarded handler to an
 * OnClick method, which calls the stored callback. Rows are appended to _items, so each entry call
 * adds to those already there.
 */
#include "games/speed/result/SPDGameResult.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/speed/data/SPDGameDataManager.h"

namespace speed {

// Gives null when the template yields no object or the object has no SPDResultUserItem. Such a row
// is not recorded in _items, and both callers test the result before filling it.
SPDResultUserItem* SPDGameResult::AddRow() {
  engine::GameObject* go =
      common::AssetManager::InstantiateByName(UserItemTemplate, _userItemRoot.Get());
  auto* item = go ? go->GetComponent<SPDResultUserItem>() : nullptr;
  if (item) _items.emplace_back(item);
  return item;
}

// Works on its own copy of the hands, so sorting leaves the manager's list in its order. Without a
// data manager there are no rows, yet the buttons are still bound.
void SPDGameResult::Init(ShareAction onClickShare, std::function<void()> onClickPlayAgain,
                         std::function<void()> onClickPlayOtherGames) {
  if (SPDGameDataManager* data = SPDGameDataManager::Instance()) {
    std::vector<SPDHandCardData> hands = data->GetHandCardDataAll();
    // Equal ranks keep the server's order.
    std::stable_sort(hands.begin(), hands.end(),
                     [](const auto& a, const auto& b) { return a.rank < b.rank; });
    for (const SPDHandCardData& hand : hands) {
      std::string time = data->GetServerClearTimeString(hand.user_id);
      // A clear time of zero is shown as a blank, just as setTimeText gives an empty text for 0
      // seconds.
      if (time == "00:00") time.clear();
      if (SPDResultUserItem* item = AddRow()) item->Init(hand.user_id, hand.rank, time);
    }
  }
  _onClickShare = std::move(onClickShare);
  _onClickPlayAgain = std::move(onClickPlayAgain);
  _onClickPlayOtherGames = std::move(onClickPlayOtherGames);
  BindButtons();
}

void SPDGameResult::InitWithDummyData(ShareAction onClickShare,
                                      std::function<void()> onClickPlayAgain, int64_t startTime,
                                      const std::vector<SPDHandCardData>& hands) {
  for (size_t i = 0; i < hands.size(); ++i) {
    // An end time of 0 or less counts as not finished and gives a blank time. With startTime 100,
    // an end time of 165 gives 65 seconds, shown as "01:05".
    int64_t seconds = hands[i].end_time > 0 ? hands[i].end_time - startTime : 0;
    if (SPDResultUserItem* item = AddRow()) item->InitWithDummyData(hands[i].rank, seconds, i == 0);
  }
  // _onClickPlayOtherGames is left as it was, so on a fresh object that button does nothing.
  _onClickShare = std::move(onClickShare);
  _onClickPlayAgain = std::move(onClickPlayAgain);
  BindButtons();
}

void SPDGameResult::BindButtons() {
  engine::Ref<SPDGameResult> self(this);
  // Makes a handler from a member function. The handler holds a Ref and checks it at the click, so
  // a click after this object has gone calls nothing.
  auto on = [self](void (SPDGameResult::*f)()) {
    return [self, f] {
      if (self) (self.Get()->*f)();
    };
  };
  if (_shareButton) _share = _shareButton->onClick.Connect(on(&SPDGameResult::OnClickShare));
  if (_playAgainButton)
    _again = _playAgainButton->onClick.Connect(on(&SPDGameResult::OnClickPlayAgain));
  if (_playOtherGamesButton)
    _others = _playOtherGamesButton->onClick.Connect(on(&SPDGameResult::OnClickPlayOtherGames));
}

void SPDGameResult::OnClickShare() {
  if (!_onClickShare) return;
  common::ShareController::Param param;
  param._shareObj = _shareRoot.Get();
  _onClickShare(param);
}

void SPDGameResult::OnClickPlayAgain() {
  if (_onClickPlayAgain) _onClickPlayAgain();
}

void SPDGameResult::OnClickPlayOtherGames() {
  if (_onClickPlayOtherGames) _onClickPlayOtherGames();
}

void SPDGameResult::HideButtons() {
  // Switches off the group object alone; the click connections stay.
  if (_buttonObject) _buttonObject->SetActive(false);
}

}  // namespace speed
