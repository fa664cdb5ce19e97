/*
 * Turns a sector's start and end angles into a rotation, a fill share and a label angle, and keeps
 * them for the board to read back.
 */
#include "games/roulette/board/RLTRouletteItem.h"

#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace roulette {

void RLTRouletteItem::Init(int32_t id, float startAngle, float endAngle, engine::Color color,
                           const std::string& label) {
  _id = id;
  _startAngle = startAngle;
  _endAngle = endAngle;
  _text = label;
  if (_image) {
    // A sector from 30 to 90 fills 60 / 360, a sixth of the circle.
    _image->SetFillAmount((endAngle - startAngle) / 360.0f);
    _image->SetColor(color);
  }
  transform().SetLocalEulerAngles({0, 0, startAngle});
  if (_label) _label->SetText(label);
  // Half the width, here 30, because this object's rotation already holds the start angle.
  if (_labelRoot) _labelRoot->transform().SetLocalEulerAngles({0, 0, (endAngle - startAngle) / 2});
}

}  // namespace roulette
