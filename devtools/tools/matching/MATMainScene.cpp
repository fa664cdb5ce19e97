/*
 * Starts the matching test: the scene base starts first, then the member list is written and the
 * select-mode state is entered. The list has one line for each user of the user manager.
 */
#include "devtools/tools/matching/MATMainScene.h"

#include "devtools/tools/matching/MATStates.h"
#include "engine/ui/Text.h"
#include "server/UserDataManager.h"
#include "ui/text/RichText.h"

namespace matching_test {

std::string MATMainScene::MembersText() {
  std::string text = kMembersHeading;
  auto* users = common::UserDataManager::Instance();
  // Without a user manager the text is the heading alone.
  if (!users) return text;
  for (const auto& user : users->UserList()) {
    const std::string name = common::RichText::UserName(user.user.name);
    if (common::UserDataManager::IsMyself(user.user.id))
      text += "<color=red>" + name + "</color>\n";
    else
      text += name + "\n";
  }
  return text;
}

void MATMainScene::Start() {
  common::PhotonScene<MATMainScene>::Start();
  initState(true);
  if (common::UserDataManager::Instance())
    if (auto* text = _kestronaMembersText.Get()) text->SetText(MembersText());
  ChangeState<MATStateSelectMode>();
}

}  // namespace matching_test
