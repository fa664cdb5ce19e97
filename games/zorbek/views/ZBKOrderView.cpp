/*
 * Shows whose turn it is, with the previous and the next player on either side. Build lays out the
 * three icons and the name plate, and UIUpdate refills them from a game record whenever it is
 * called. A user ID of 0 stands for no player throughout.
 */
#include "games/zorbek/views/ZBKOrderView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/views/ZBKIcon.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKOrderView::UIUpdate(const ZBKGameData& gameData) {
  const int32_t prev = gameData.PrevOrderUserID();
  // Hides the whole group, arrow included, when there is no previous player, and brings it back
  // once there is one.
  if (_prev) _prev->SetActive(prev != 0);
  if (prev != 0) ZBKIcon::Show(_prevPlayerIcon.Get(), prev);
  const int32_t current = gameData.CurrentOrderUserID();
  // With no current player the icon and the name keep what they last showed.
  if (current != 0) {
    ZBKIcon::Show(_currentPlayerIcon.Get(), current);
    auto* users = common::UserDataManager::Instance();
    if (_nameText && users) _nameText->SetText(users->GetPlayerName(current));
  }
  // The next player is worked out from the record by the data manager, not read from it directly.
  // A result of 0 leaves the next icon as it was.
  const int32_t next = ZBKGameDataManager::GetNextOrderUserID(gameData);
  if (next != 0) ZBKIcon::Show(_nextPlayerIcon.Get(), next);
}

engine::GameObject* ZBKOrderView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  auto* root = Rect(TemplateName, parent, {0.5f, 0}, {0.5f, 0}, {0, 470}, {1000, 300});
  auto* view = root->AddComponent<ZBKOrderView>();
  // The arrow placed inside this group at 150 ends up at -180 in the view, mirroring the other
  // arrow at 180.
  auto* prev = Node(root, "Prev", {-330, 0}, {200, 200});
  view->_prev = prev;
  view->_prevPlayerIcon = ZBKIcon::Make(prev, "PrevPlayerIcon", {0, 0}, 130);
  // The arrow belongs to the previous player: the first turn shows neither.
  LabelAt(prev, "ToCurrent", ">", 70, theme.onAccent, {150, 20}, {80, 100});
  view->_currentPlayerIcon = ZBKIcon::Make(root, "CurrentPlayerIcon", {0, 20}, 190);
  LabelAt(root, "ToNext", ">", 70, theme.onAccent, {180, 20}, {80, 100});
  view->_nextPlayerIcon = ZBKIcon::Make(root, "NextPlayerIcon", {330, 0}, 130);
  auto* plate = Node(root, "NamePlate", {0, -120}, {460, 70});
  Panel(plate, theme.backdrop);
  // Starts empty; the name appears with the first update that has a current player and a user
  // manager.
  view->_nameText = Label("NameText", plate, {0, 0}, {440, 64}, "", 40, theme.onAccent);
  return root;
}

}  // namespace zorbek
