/*
 * Looks up the running mini-game's team layout and compares it with the member count to decide
 * which kind of match to offer. Init must run first: it stores the two callbacks, sets the counts
 * through the slider handlers and shows at most one mode button. The click handlers then pass the
 * current counts and the mode to the callback.
 */
#include "devtools/tools/matching/SelectModeDummyView.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "server/UserDataManager.h"
#include "ui/text/CompositeFormat.h"

namespace matching_test {

std::map<SelectModeDummyView::ApplicationID, SelectModeDummyView::TeamLayout>
SelectModeDummyView::DefaultTable() {
  // Each pair is teams, then players per team: MemoryGame's {3, 2} is three teams of two, six
  // players in all.
  return {{ApplicationID::LoomLet, {2, 2}},    {ApplicationID::MemoryGame, {3, 2}},
          {ApplicationID::Speed, {4, 2}},      {ApplicationID::Zorbek, {2, 3}},
          {ApplicationID::BuzzerQuiz, {3, 3}}, {ApplicationID::DrawingQuiz, {4, 3}},
          {ApplicationID::WhiteBoard, {2, 1}}};
}

void SelectModeDummyView::Init(OnSelect onSelect, std::function<void()> onBrowsing) {
  _onSelect = std::move(onSelect);
  _onBrowsing = std::move(onBrowsing);
  // Both start hidden, so an early return or an invalid count leaves neither on offer, even when
  // Init runs again.
  if (auto* b = _friendModeButtonObj.Get()) b->SetActive(false);
  if (auto* b = _versusModeButtonObj.Get()) b->SetActive(false);
  auto* description = _descriptionText.Get();
  auto* app = common::ApplicationDataManager::Instance();
  auto row = app ? _dataDict.find(app->ApplicationID()) : _dataDict.end();
  if (row == _dataDict.end()) {
    if (description) description->SetText(kUnsupportedText);
    return;
  }
  // The sliders' labels start at the row's values, until a slider moves.
  OnChangeNumberOfTeams(static_cast<float>(row->second.teams));
  // These handlers also store the counts that the text and the member check below read.
  OnChangeNumberOfPlayers(static_cast<float>(row->second.players));
  std::string text = common::CompositeFormat::Format(
      kDescriptionFormat, {app->MiniGameName().value_or(""), std::to_string(_numberOfTeams),
                           std::to_string(_numberOfPlayers)});
  auto* users = common::UserDataManager::Instance();
  const int members = users ? users->NumberOfPlayers() : 0;
  // With {3, 2}, two members fill one team and get versus, six fill all three and get friend;
  // other counts, or the 0 used without a user manager, are invalid.
  if (members == _numberOfPlayers) {
    if (auto* b = _versusModeButtonObj.Get()) b->SetActive(true);
    text += kVersusText;
  } else if (members == _numberOfTeams * _numberOfPlayers) {
    if (auto* b = _friendModeButtonObj.Get()) b->SetActive(true);
    text += kFriendText;
  } else {
    text += kInvalidCountText;
  }
  if (description) description->SetText(text);
}

void SelectModeDummyView::OnClickVersus() {
  if (_onSelect) _onSelect(_numberOfTeams, _numberOfPlayers, MatchingMode::Versus);
}

void SelectModeDummyView::OnClickFriend() {
  if (_onSelect) _onSelect(_numberOfTeams, _numberOfPlayers, MatchingMode::Friend);
}

void SelectModeDummyView::OnClickBrowsing() {
  if (_onBrowsing) _onBrowsing();
}

void SelectModeDummyView::OnChangeNumberOfTeams(float value) {
  // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3.
  _numberOfTeams = static_cast<int32_t>(std::lround(value));
  if (auto* text = _numberOfTeamsText.Get())
    text->SetText(common::CompositeFormat::Format(kTeamsFormat, {std::to_string(_numberOfTeams)}));
}

void SelectModeDummyView::OnChangeNumberOfPlayers(float value) {
  _numberOfPlayers = static_cast<int32_t>(std::lround(value));
  if (auto* text = _numberOfPlayersText.Get())
    text->SetText(
        common::CompositeFormat::Format(kPlayersFormat, {std::to_string(_numberOfPlayers)}));
}

}  // namespace matching_test
