/*
 * Fills one ranking row: the values are kept for the getters and written to whichever parts are
 * set.
 */
#include "games/memory_game/views/MGResultUserItem.h"

#include <string>

#include "engine/GameObject.h"
#include "frame/util/Util.h"
#include "server/UserDataManager.h"
#include "ui/text/RichText.h"

namespace memorygame {

void MGResultUserItem::Init(int32_t userID, int rank, int score) {
  _userID = userID;
  _rank = rank;
  _score = score;
  auto* users = common::UserDataManager::Instance();
  if (_userNameText)
    _userNameText->SetText(common::RichText::UserName(users ? users->GetPlayerName(userID) : ""));
  if (_rankText) _rankText->SetText(std::to_string(rank));
  if (_rankUnitText) _rankUnitText->SetText(common::Util::GetRankingText(rank));
  if (_scoreText) _scoreText->SetText(std::to_string(score));
  // Tied leaders share rank 1, so several rows can wear the crown.
  if (_crownImageObject) _crownImageObject->SetActive(rank == 1);
  if (_icon) _icon->Init(users ? users->GetUserIamge(userID) : nullptr);
  if (_icon) _icon->gameObject()->SetActive(true);
  // The builder leaves the highlight switched on, so it has to be turned off here for the other
  // players' rows.
  if (_mineBaseImage) _mineBaseImage->SetActive(common::UserDataManager::UserID() == userID);
}

}  // namespace memorygame
