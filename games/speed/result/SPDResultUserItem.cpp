/*
 * Writes one player's result into the row's widgets, skipping widgets that are not set. Init looks
 * the name and picture up by user ID, InitWithDummyData uses fixed text, and both finish in
 * SetRank, which keeps the number, crown and highlight in step.
 */
#include "games/speed/result/SPDResultUserItem.h"

#include <algorithm>
#include <cstdio>

#include "engine/GameObject.h"
#include "frame/util/Util.h"
#include "server/UserDataManager.h"

namespace speed {

void SPDResultUserItem::SetRank(int32_t rank, bool isMine) {
  _rank = rank;
  if (_rankText) _rankText->SetText(std::to_string(rank));
  if (_rankUnitText) _rankUnitText->SetText(common::Util::GetRankingText(rank));
  if (_crownImageObject) _crownImageObject->SetActive(rank == 1);
  if (_mineBaseImage) _mineBaseImage->SetActive(isMine);
}

// Without a user manager the name is blank and the picture is left alone, but time and rank are
// still shown.
void SPDResultUserItem::Init(int32_t userID, int32_t rank, const std::string& time) {
  _userID = userID;
  auto* users = common::UserDataManager::Instance();
  if (_userNameText) _userNameText->SetText(users ? users->GetPlayerName(userID) : "");
  if (_timeText) _timeText->SetText(time);
  if (_icon && users) _icon->Init(users->GetUserIamge(userID));
  SetRank(rank, userID == common::UserDataManager::UserIDWithExceptObserver());
}

// Leaves the user ID and the picture untouched, as these rows belong to no user.
void SPDResultUserItem::InitWithDummyData(int32_t rank, int64_t seconds, bool isMine) {
  if (_userNameText) _userNameText->SetText("ああああ");
  if (_timeText) _timeText->SetText(setTimeText(seconds));
  SetRank(rank, isMine);
}

std::string SPDResultUserItem::setTimeText(int64_t seconds) {
  if (seconds <= 0) return "";
  // The cap keeps the minutes to two digits, so the text with its terminator takes 6 of the 8
  // bytes. 75 gives "01:15" and 4000 gives "59:59".
  int64_t s = std::min<int64_t>(seconds, MaxSeconds);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 60), static_cast<int>(s % 60));
  return text;
}

}  // namespace speed
