/*
 * Builds one row of the theme list and switches it between a free and a used look. Build makes the
 * objects and connects the button once; Init then gives the row its theme id, text and callback
 * and picks the look through SetDisable or SetEnable. A click travels from the button through
 * OnSelect to the stored callback, which receives the row's theme id.
 */
#include "games/zorbek/views/ZBKThemeSelectCellView.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

void ZBKThemeSelectCellView::Init(int32_t themeID, const std::string& themeText, bool isDisable,
                                  bool isCurrentOrderUser, std::function<void(int32_t)> onSelect) {
  _themeID = themeID;
  if (_themeText) _themeText->SetText(themeText);
  _onSelect = std::move(onSelect);
  engine::ui::Canvas::ForceUpdateCanvases();
  if (isDisable)
    SetDisable();
  else
    SetEnable(isCurrentOrderUser);
}

// Replaces only the alpha of the text and the base image, so their theme colours survive any
// number of switches.
void ZBKThemeSelectCellView::SetAlpha(float alpha) {
  if (_themeText) {
    auto c = _themeText->color();
    c.a = alpha;
    _themeText->SetColor(c);
  }
  if (_baseImage) {
    auto c = _baseImage->color();
    c.a = alpha;
    _baseImage->SetColor(c);
  }
}

// Sets the same four things as SetEnable, so either can follow the other without leaving a trace
// of the former look.
void ZBKThemeSelectCellView::SetDisable() {
  SetAlpha(DisabledAlpha);
  if (_disableIconImage) _disableIconImage->gameObject()->SetActive(true);
  if (_enableIconImage) _enableIconImage->gameObject()->SetActive(false);
  if (_button) _button->SetInteractable(false);
}

// The alpha and icon of a free theme do not depend on whose turn it is; only the button's
// interactable state does.
void ZBKThemeSelectCellView::SetEnable(bool isCurrentOrderUser) {
  SetAlpha(1);
  if (_enableIconImage) _enableIconImage->gameObject()->SetActive(true);
  if (_disableIconImage) _disableIconImage->gameObject()->SetActive(false);
  if (_button) _button->SetInteractable(isCurrentOrderUser);
}

void ZBKThemeSelectCellView::OnSelect() {
  if (_onSelect) _onSelect(_themeID);
}

engine::GameObject* ZBKThemeSelectCellView::Build(engine::GameObject* parent) {
  using namespace common::kit;
  const auto& theme = common::Theme::Current();
  // The anchors span the parent's width, so the width of 0 adds nothing to it; the height of 130
  // is repeated as preferred height for the list's layout.
  auto* row = Rect("ZBKThemeSelectCellView", parent, {0, 1}, {1, 1}, {0, 0}, {0, 130});
  row->AddComponent<engine::ui::LayoutElement>()->SetPreferredHeight(130);
  auto* cell = row->AddComponent<ZBKThemeSelectCellView>();
  cell->_baseImage = Picture(row, theme.field);
  cell->_button = row->AddComponent<engine::ui::Button>();
  cell->_button->targetGraphic = cell->_baseImage.Get();
  // A sword hilt for a free theme, a crossed-out circle for a used one.
  auto* on = Rect("EnableIcon", row, {0, 0.5f}, {0, 0.5f}, {70, 0}, {70, 70});
  cell->_enableIconImage = Picture(on, theme.accent);
  // Both icons take the same place, so one of them has to be inactive. The slash is a child of
  // this one and is hidden with it.
  auto* off = Rect("DisableIcon", row, {0, 0.5f}, {0, 0.5f}, {70, 0}, {70, 70});
  cell->_disableIconImage = Picture(off, theme.disabled);
  Picture(Rect("Slash", off, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 12}), theme.ink);
  off->SetActive(false);
  cell->_themeText = Label("ThemeText", row, {60, 0}, {680, 120}, "", 40, theme.ink);
  cell->_themeText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  cell->_themeText->SetEnableWordWrapping(true);
  engine::Ref<ZBKThemeSelectCellView> self(cell);
  // The handler reads _onSelect through OnSelect at click time, so Init can replace the callback
  // without connecting again.
  cell->_clickConnection = cell->_button->onClick.Connect([self] {
    if (self) self->OnSelect();
  });
  return row;
}

}  // namespace zorbek
