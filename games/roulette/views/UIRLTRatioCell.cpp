/*
 * Shows one ratio as text and passes a click on with the cell itself as the argument; a click does
 * not select the cell by itself.
 */
#include "games/roulette/views/UIRLTRatioCell.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace roulette {

void UIRLTRatioCell::Init(int32_t ratio) {
  _ratio = ratio;
  if (_ratioText) _ratioText->SetText(std::to_string(ratio));
  // Init keeps the current selection and redraws its mark.
  SetSelected(_selected);
  if (_button && !_click.Connected()) {
    engine::Ref<UIRLTRatioCell> self(this);
    _click = _button->onClick.Connect([self] {
      if (self) self->_onClick.Invoke(self.Get());
    });
  }
}

void UIRLTRatioCell::SetSelected(bool selected) {
  _selected = selected;
  if (_selectedImage) _selectedImage->SetActive(selected);
}

}  // namespace roulette
