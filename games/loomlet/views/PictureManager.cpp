/*
 * Fills and scrolls the strip that shows the chain of turns. AddFirstLetter and AddPicture
 * instantiate templates under _content, and UpdateListener later matches each turn of the game
 * record to its cell by order and lets the cell restyle itself. DeleteAll empties the strip before
 * it is filled again. SetPictureCenter turns a cell index into a scroll position and either jumps
 * or glides there.
 */
#include "games/loomlet/views/PictureManager.h"

#include "engine/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "frame/content/AssetManager.h"
#include "games/loomlet/views/Picture.h"

namespace loomlet {

void PictureManager::DeleteAll() {
  if (_content)
    for (engine::GameObject* child : _content->Children()) {
      // The arrows are in no list of their own, so walking the children is what removes them along
      // with the cells.
      child->SetParent(nullptr);
      engine::Destroy(child);
    }
  _pictures.clear();
  // The first letter is normally a child of _content and already on its way out after the loop, so
  // the check avoids destroying it twice.
  if (_firstLetter && !_firstLetter->gameObject()->IsDestroying())
    engine::Destroy(_firstLetter->gameObject());
  _firstLetter = nullptr;
}

void PictureManager::AddFirstLetter(const std::string& letter) {
  engine::GameObject* cell =
      common::AssetManager::InstantiateByName(FirstWordTemplate, _content.Get());
  if (!cell) return;
  auto* picture = cell->GetComponent<PictureBase>();
  if (picture) picture->SetLetter(letter);
  _firstLetter = picture;
  // Moves the letter to the front even when pictures were added before it.
  cell->SetSiblingIndex(0);
}

void PictureManager::AddPicture(const GameOrderData& turn, const std::string& playerName,
                                int32_t currentOrder) {
  // The arrow is created before the cell so that it comes ahead of it among the children. Cells
  // stand in the order of the calls, not sorted by turn.order.
  common::AssetManager::InstantiateByName(ArrowTemplate, _content.Get());
  engine::GameObject* cell = common::AssetManager::InstantiateByName(CellTemplate, _content.Get());
  auto* picture = cell ? cell->GetComponent<Picture>() : nullptr;
  if (!picture) return;
  picture->Init(turn, playerName, currentOrder);
  _pictures.emplace_back(picture);
}

PictureBase* PictureManager::GetPicture(int32_t order) const {
  for (const auto& picture : _pictures)
    if (picture && picture->Order == order) return picture.Get();
  return nullptr;
}

std::vector<Picture*> PictureManager::PictureList() const {
  std::vector<Picture*> out;
  for (const auto& picture : _pictures)
    if (picture) out.push_back(picture.Get());
  return out;
}

// Turns without a cell are skipped; an update never adds one.
void PictureManager::UpdateListener(Constants::NetworkDataType, const StartGameData& game) {
  for (const GameOrderData& turn : game.orders)
    if (PictureBase* picture = GetPicture(turn.order)) picture->UIUpdate(turn, game.current_order);
}

void PictureManager::SetIntercatble(bool flag) {
  if (_scroll) _scroll->horizontal = flag;
}

bool PictureManager::Interactable() const { return _scroll && _scroll->horizontal; }

void PictureManager::SetPictureCenter(int32_t index, bool animate) {
  if (!_scroll || !_content) return;
  const size_t cells = 1 + _pictures.size();
  // Index 0 is the first character, and arrows aren't counted. With 9 pictures there are 10 cells,
  // so index 4 gives 4.4 / 10 = 0.44 and the last, index 9, gives 0.94.
  const float target = (static_cast<float>(index) + 0.4f) / static_cast<float>(cells);
  engine::Ref<engine::ui::ScrollRect> scroll = _scroll;
  // Stopped before the jump too, or a glide still running would overwrite the new position on its
  // next step.
  _centering.Kill();
  if (!animate) {
    scroll->SetHorizontalNormalizedPosition(target);
    return;
  }
  _centering = engine::Tween::To(
                   engine::Ref<engine::Object>(this),
                   [scroll] { return scroll ? scroll->horizontalNormalizedPosition() : 0.f; },
                   [scroll](float v) {
                     if (scroll) scroll->SetHorizontalNormalizedPosition(v);
                   },
                   target, static_cast<float>(CenterSeconds))
                   .SetEase(engine::Ease::InOutSine);
}

}  // namespace loomlet
