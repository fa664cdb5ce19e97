/*
 * Shows a short column of toasts, with a player's icon and name beside the message when the toast
 * has a player. Show empties the column and makes new cells through the stored template, and each
 * cell then fills itself from its data. Hide switches the area off and empties it as well, so
 * cells are not reused between calls. Build supplies the column's root and the template, without
 * which Show adds no cells.
 */
#include "games/buzzer_quiz/views/BQToastView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frame/util/Util.h"
#include "games/buzzer_quiz/views/BQBracketName.h"
#include "ui/icons/PlayerIconTemplates.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace buzzer_quiz {

// A toast without a player hides the icon and the name and shows just the message. The player data
// is optional and is read only when withPlayer is true. Each part is tested for itself, so a
// missing icon does not stop the texts from being set.
void BQToastCellView::Init(const BQToastData& toastData) {
  const bool withPlayer = toastData._playerDataWithRank.has_value();
  if (_icon) _icon->gameObject()->SetActive(withPlayer);
  if (_userName) _userName->gameObject()->SetActive(withPlayer);
  if (withPlayer && _icon)
    _icon->Init(toastData._playerDataWithRank->user_id,
                common::PlayerIconWithScore::FrameColor::White, false, false, 0, 1);
  if (withPlayer && _userName) {
    BQBracketName::Set(*_userName.Get(), toastData.UserName(), UserNameMaxWidth);
  }
  if (_toastText) _toastText->SetText(toastData.ToastText());
}

engine::GameObject* BQToastCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* row = Rect("BQToastCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 96});
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(96);
  Picture(row, common::Theme::Current().surface);
  auto* cell = row->AddComponent<BQToastCellView>();
  // The kit's icon is made for the score rows; it is shown smaller here.
  auto* holder = Rect("IconHolder", row, {0, 0.5f}, {0, 0.5f}, {60, 0}, {76, 76});
  // The scale is set on the holder, so the icon template itself stays unchanged.
  holder->transform().SetLocalScale({IconScale, IconScale, 1});
  if (engine::GameObject* icon = common::PlayerIconTemplates::BuildPlayerIconWithScore(holder))
    cell->_icon = icon->GetComponent<common::PlayerIconWithScore>();
  auto* name = Rect("UserName", row, {0, 0.5f}, {0, 0.5f}, {110, 0}, {UserNameMaxWidth, 80});
  auto* rt = engine::ui::RectTransform::Of(name);
  // With the pivot on the left edge the name starts at x = 110, whatever its width.
  rt->SetPivot({0, 0.5f});
  cell->_userName = name->AddComponent<engine::ui::Text>();
  cell->_userName->SetFontSize(36);
  cell->_userName->SetColor(common::Theme::Current().ink);
  cell->_userName->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  // The name has to stay on one line, because Init fits it to UserNameMaxWidth.
  cell->_userName->SetEnableWordWrapping(false);
  auto* text = Rect("ToastText", row, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {520, 80});
  // With the pivot on the right edge the message ends 20 before the row's right side.
  engine::ui::RectTransform::Of(text)->SetPivot({1, 0.5f});
  cell->_toastText = text->AddComponent<engine::ui::Text>();
  cell->_toastText->SetFontSize(34);
  cell->_toastText->SetColor(common::Theme::Current().accentDark);
  cell->_toastText->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  return row;
}

void BQToastView::Show(const std::optional<std::vector<BQToastData>>& toastData) {
  // The area is switched on even when there is no list, and then stays empty.
  gameObject()->SetActive(true);
  if (!_root) return;
  // The old cells go before the list is checked, so a call without a list also clears what was
  // shown.
  common::Util::DestroyChildObject(_root.Get());
  if (!toastData || !_toastCellPrefab) return;
  // Five toasts give three cells, two toasts give two.
  size_t count = std::min(toastData->size(), static_cast<size_t>(TOAST_LIMIT));
  for (size_t i = 0; i < count; ++i)
    if (engine::GameObject* go = _toastCellPrefab(_root.Get()))
      if (auto* cell = go->GetComponent<BQToastCellView>()) cell->Init((*toastData)[i]);
}

void BQToastView::Hide() {
  gameObject()->SetActive(false);
  if (_root) common::Util::DestroyChildObject(_root.Get());
}

std::vector<BQToastCellView*> BQToastView::Cells() const {
  std::vector<BQToastCellView*> out;
  if (!_root) return out;
  // Cells already marked for destruction can still be among the children, for example right after
  // Show has replaced them, so they are left out.
  for (auto* cell : _root->GetComponentsInChildren<BQToastCellView>(true))
    if (!cell->gameObject()->IsDestroying()) out.push_back(cell);
  return out;
}

BQToastView* BQToastView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  auto* go = Rect("BQToastView", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 330});
  auto* view = go->AddComponent<BQToastView>();
  auto* root = Fill("Root", go);
  auto* layout = root->AddComponent<engine::ui::VerticalLayoutGroup>();
  // Three rows of 96 with two gaps of 12 take 312 of the area's height of 330.
  layout->spacing = 12;
  layout->childForceExpandHeight = false;
  view->_root = root;
  view->_toastCellPrefab = &BQToastCellView::Build;
  return view;
}

}  // namespace buzzer_quiz
