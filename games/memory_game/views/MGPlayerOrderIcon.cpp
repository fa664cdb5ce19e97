/*
 * Fills one entry of the turn order from the user data, skipping the text and arrow parts that are
 * not set.
 */
#include "games/memory_game/views/MGPlayerOrderIcon.h"

#include <string>

#include "engine/GameObject.h"
#include "server/UserDataManager.h"
#include "ui/text/RichText.h"

namespace memorygame {

void MGPlayerOrderIcon::Init(int32_t userID, int order, bool showArrow) {
  _userID = userID;
  auto* users = common::UserDataManager::Instance();
  // Without user data the picture is null and the name empty, but the entry still shows its place.
  PlayerIcon::Init(users ? users->GetUserIamge(userID) : nullptr);
  gameObject()->SetActive(true);
  if (_nameText)
    _nameText->SetText(common::RichText::UserName(users ? users->GetPlayerName(userID) : ""));
  if (_orderText) _orderText->SetText(std::to_string(order));
  if (_arrowObject) _arrowObject->SetActive(showArrow);
}

}  // namespace memorygame
