/*
 * Builds the turn-order screen by throwing away the old cells and instantiating fresh ones from a
 * template on each LoadingDrawer::Init. Data goes from the StartGameData record, through a choice
 * of cell type, into DrawerCell::Init, which shows just the parts for that type and asks the
 * running GameScene for the player's icon. No list of cells is kept: the children of _cellRoot are
 * the record, so Cells() and DestroyCells() both walk them.
 */
#include "games/loomlet/views/LoadingDrawer.h"

#include <cstdio>

#include "engine/GameObject.h"
#include "frame/content/AssetManager.h"
#include "games/loomlet/GameScene.h"
#include "server/UserDataManager.h"
#include "ui/icons/PlayerIcon.h"

namespace loomlet {

namespace {
// Pads with a zero to at least two digits, so 7 becomes "07" and 12 stays "12".
std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}
}  // namespace

void DrawerCell::Init(Constants::DrawerCellType type, const std::string& letter, int32_t userID,
                      int number) {
  using T = Constants::DrawerCellType;
  Type = type;
  // Everything is switched off first, so a cell initialised again with another type shows no part
  // left over from the earlier one.
  for (auto* part :
       {_startCell.Get(), _blankCell.Get(), _userCell.Get(), _otherCell.Get(), _arrow.Get()})
    if (part) part->SetActive(false);
  if (_orderText) _orderText->gameObject()->SetActive(false);
  auto show = [](const engine::Ref<engine::GameObject>& part) {
    if (part) part->SetActive(true);
  };
  switch (type) {
    case T::Start:
      show(_startCell);
      break;
    case T::Blank:
      show(_blankCell);
      show(_arrow);
      break;
    case T::User:
    case T::Other:
      show(type == T::User ? _userCell : _otherCell);
      show(_arrow);
      if (_orderText) _orderText->gameObject()->SetActive(true);
      SetUserIcon(userID);
      break;
    default:
      break;
  }
  if (_firstCharacter) _firstCharacter->SetText(letter);
  Letter = letter;
  UserID = userID;
  if (_orderText) _orderText->SetText(TwoDigits(number));
}

void DrawerCell::SetUserIcon(int32_t userID) {
  GameScene* scene = GameScene::Instance();
  engine::render::SpritePtr sprite = scene ? scene->GetUserIamge(userID) : nullptr;
  // Without a scene, a sprite or an icon part, the icon stays in whatever state it was in.
  if (!sprite || !_icon) return;
  _icon->gameObject()->SetActive(true);
  _icon->Init(sprite);
}

void LoadingDrawer::DestroyCells() {
  if (!_cellRoot) return;
  for (engine::GameObject* child : _cellRoot->Children()) {
    // Detaching first takes the cell out of the root's children, so Cells() and a refill don't
    // meet it even if the destruction itself comes later.
    child->SetParent(nullptr);
    engine::Destroy(child);
  }
}

DrawerCell* LoadingDrawer::AddCell() {
  engine::GameObject* cell = common::AssetManager::InstantiateByName(CellTemplate, _cellRoot.Get());
  return cell ? cell->GetComponent<DrawerCell>() : nullptr;
}

void LoadingDrawer::Init(const StartGameData& game) {
  using T = Constants::DrawerCellType;
  DestroyCells();
  if (DrawerCell* start = AddCell()) start->Init(T::Start, game.first_character, 0, 0);
  const int32_t me = common::UserDataManager::UserID();
  for (int i = 0; i < MAX_CELL; ++i) {
    DrawerCell* cell = AddCell();
    if (!cell) continue;
    // With 5 turns, i = 0 to 4 become player cells numbered 1 to 5 and i = 5 to 23 become blanks.
    // Turns past MAX_CELL get no cell.
    if (i < static_cast<int>(game.orders.size())) {
      const GameOrderData& turn = game.orders[static_cast<size_t>(i)];
      cell->Init(turn.user_id == me ? T::User : T::Other, "", turn.user_id, i + 1);
    } else {
      cell->Init(T::Blank, "", 0, i + 1);
    }
  }
}

std::vector<DrawerCell*> LoadingDrawer::Cells() const {
  std::vector<DrawerCell*> out;
  if (!_cellRoot) return out;
  for (engine::GameObject* child : _cellRoot->Children())
    if (auto* cell = child->GetComponent<DrawerCell>()) out.push_back(cell);
  return out;
}

}  // namespace loomlet
