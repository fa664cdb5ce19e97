/*
 * Supplies the built-in pen colours and widths and looks up an entry of either table by a linear
 * scan in list order, so a table without the wanted type still gives something to draw with.
 */
#include "games/whiteboard/WBToolTables.h"

namespace whiteboard {

using Color = Constants::ColorType;
using Thickness = Constants::ThicknessType;

engine::Color WBDrawColorData::GetColor(Constants::ColorType type) const {
  for (const auto& e : list)
    if (e.type == type) return e.color;
  return engine::Color::Black();
}

WBDrawColorData WBDrawColorData::Default() {
  return {{{Color::Red, engine::Color::FromRGBA8(0xe5, 0x39, 0x35)},
           {Color::Blue, engine::Color::FromRGBA8(0x1e, 0x63, 0xd8)},
           {Color::Yellow, engine::Color::FromRGBA8(0xf9, 0xc8, 0x0e)},
           {Color::Green, engine::Color::FromRGBA8(0x2e, 0x9e, 0x4f)},
           {Color::Black, engine::Color::FromRGBA8(0x21, 0x21, 0x21)},
           {Color::White, engine::Color::White()}}};
}

int32_t WBThicknessData::GetThickness(Constants::ThicknessType type) const {
  for (const auto& e : list)
    if (e.type == type) return e.thickness;
  // An empty list ends here too. The fallback of 2 is half the thinnest default width of 4.
  return FallbackThickness;
}

WBThicknessData WBThicknessData::Default() {
  return {{{Thickness::Thin, 4},
           {Thickness::Normal, 8},
           {Thickness::Thick, 16},
           {Thickness::VeryThick, 40}}};
}

}  // namespace whiteboard
