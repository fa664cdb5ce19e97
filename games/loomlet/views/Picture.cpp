/*
 * Shows one turn of the strip in two alternative looks, which UIUpdate switches by comparing the
 * cell's order with the current one. Names, icons, pictures and the left mark go to both looks, so
 * a switch needs no refill. PictureBase holds the texture and the word, and the overrides here
 * pass them on to the looks and to the letter boxes.
 */
#include "games/loomlet/views/Picture.h"

#include "engine/GameObject.h"
#include "engine/text/Utf8.h"
#include "games/loomlet/GameScene.h"
#include "ui/icons/PlayerIcon.h"
#include "ui/widgets/UITextEllipsis.h"

namespace loomlet {

void GameDrawerCell::SetPlayerIcon(int32_t userID) {
  GameScene* scene = GameScene::Instance();
  engine::render::SpritePtr sprite = scene ? scene->GetUserIamge(userID) : nullptr;
  if (sprite && _icon) _icon->Init(sprite);
}

void GameDrawerCell::SetPlayerName(const std::string& name) {
  if (!_name) return;
  _name->SetText(name);
  if (auto* ellipsis = _name->gameObject()->GetComponent<UITextEllipsis>())
    ellipsis->DoEllipsisText();
}

void GameDrawerCell::SetTexture(const engine::render::TexturePtr& texture) {
  if (_picture) _picture->SetTexture(texture);
}

void GameDrawerCell::SetDisConnect(bool flag) {
  if (_disconnected) _disconnected->SetActive(flag);
}

void DrawerCellHint::SetHint(const std::string& word) {
  // An empty word leaves the boxes as they were, so an update that carries no word doesn't wipe a
  // hint already shown.
  if (word.empty()) return;
  // Counts decoded characters, not bytes: a word of three kana takes 9 bytes in UTF-8 but needs 3
  // boxes. A word longer than _boxes lights all of them.
  const int length = static_cast<int>(engine::text::DecodeUtf8(word).size());
  if (_layout1) _layout1->SetActive(true);
  if (_layout2) _layout2->SetActive(length > LAYOUT_1_LENGTH_MAX);
  for (int i = 0; i < MaxLength(); ++i)
    if (_boxes[static_cast<size_t>(i)]) _boxes[static_cast<size_t>(i)]->SetActive(i < length);
}

// A box can be active inside a layout that is switched off, so its direct parent is checked as
// well before it counts.
int DrawerCellHint::ShownBoxes() const {
  int shown = 0;
  for (const auto& box : _boxes)
    if (box && box->ActiveSelf() && (box->Parent() == nullptr || box->Parent()->ActiveSelf()))
      ++shown;
  return shown;
}

void Picture::Init(const GameOrderData& turn, const std::string& playerName, int32_t currentOrder) {
  // The base call comes first because UIUpdate compares currentOrder with the Order stored there.
  PictureBase::Init(turn, playerName);
  for (auto* cell : {_currentCell.Get(), _otherCell.Get()}) {
    if (!cell) continue;
    cell->SetPlayerName(playerName);
    cell->SetPlayerIcon(turn.user_id);
  }
  UIUpdate(turn, currentOrder);
}

void Picture::SetTexture(const engine::render::TexturePtr& texture) {
  PictureBase::SetTexture(texture);
  // DrawTexture is the cell's own copy by now, so this is skipped only when the caller passed that
  // same copy in. After a null texture the looks are given the earlier copy again, if there is
  // one.
  if (!DrawTexture || DrawTexture != texture) {
    for (auto* cell : {_currentCell.Get(), _otherCell.Get()})
      if (cell) cell->SetTexture(DrawTexture);
  }
}

void Picture::UIUpdate(const GameOrderData& turn, int32_t currentOrder) {
  const bool current = currentOrder == Order;
  if (_currentCell) _currentCell->gameObject()->SetActive(current);
  if (_otherCell) _otherCell->gameObject()->SetActive(!current);
  const float scale = current ? CurrentScale : 1.f;
  gameObject()->transform().SetLocalScale({scale, scale, 1});
  // Only sets the mark. An update with disabled false leaves it as it is, and clearing it takes a
  // direct SetDisConnect(false).
  if (turn.disabled) SetDisConnect(true);
  SetInputWord(turn.text);
}

void Picture::SetInputWord(const std::string& word) {
  if (_hint) _hint->SetHint(word);
  PictureBase::SetInputWord(word);
}

void Picture::SetDisConnect(bool flag) {
  IsDisable = flag;
  for (auto* cell : {_currentCell.Get(), _otherCell.Get()})
    if (cell) cell->SetDisConnect(flag);
}

bool Picture::IsCurrentLook() const {
  return _currentCell && _currentCell->gameObject()->ActiveSelf();
}

bool Picture::IsDisconnectedShown() const {
  return _otherCell && _otherCell->_disconnected && _otherCell->_disconnected->ActiveSelf();
}

}  // namespace loomlet
