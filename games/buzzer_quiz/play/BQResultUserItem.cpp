/*
 * Fills one ranking row from a user id, rank, score and frame type, looking the name up in the
 * user data and the rank unit and point label in the play texts. Template references that are not
 * set are skipped, so a row can lack some of its parts.
 */
#include "games/buzzer_quiz/play/BQResultUserItem.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/play/BQPlayText.h"
#include "games/buzzer_quiz/play/BQPlayerBadge.h"
#include "server/UserDataManager.h"
#include "ui/text/RichText.h"

namespace buzzer_quiz {

void BQResultUserItem::Init(int32_t userID, int32_t rank, int32_t score, FrameType type) {
  _userID = userID;
  _rank = rank;
  _type = type;
  std::string name;
  if (common::UserDataManager* users = common::UserDataManager::Instance())
    name = users->GetPlayerName(userID);
  if (_userNameText) _userNameText->SetText(common::RichText::UserName(name));
  if (_rankText) _rankText->SetText(std::to_string(rank));
  if (_rankUnitText) _rankUnitText->SetText(BQPlayText::Get(common::Util::GetRankingKey(rank)));
  if (_scoreText)
    _scoreText->SetText(std::to_string(score) + " " + BQPlayText::Get("common_point"));
  // The crown follows the rank and the frame follows the type, independently: rank 1 with Mine
  // shows the crown inside the Mine frame.
  if (_crownImageObject) _crownImageObject->SetActive(rank == 1);
  if (_icon) _icon->Init(userID, BQPlayerBadge::FrameColor::White, false, false, 0, 1);
  // All frames go off before one goes on, so a row initialised again does not keep its earlier
  // frame.
  for (auto* frame : {_defaultFrameObject.Get(), _firstFrameObject.Get(), _mineFrameObject.Get()})
    if (frame) frame->SetActive(false);
  engine::GameObject* chosen = nullptr;
  switch (type) {
    case FrameType::Default:
      chosen = _defaultFrameObject.Get();
      break;
    case FrameType::First:
      chosen = _firstFrameObject.Get();
      break;
    case FrameType::Mine:
      chosen = _mineFrameObject.Get();
      break;
  }
  if (chosen) chosen->SetActive(true);
}

bool BQResultUserItem::HasCrown() const {
  return _crownImageObject && _crownImageObject->ActiveSelf();
}

}  // namespace buzzer_quiz
