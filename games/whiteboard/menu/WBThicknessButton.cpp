/*
 * Switches four icon objects so that at most one is active; both setters write every icon, so the
 * earlier choice needs no remembering.
 */
#include "games/whiteboard/menu/WBThicknessButton.h"

#include "engine/GameObject.h"

namespace whiteboard {

namespace {
// An unassigned icon is skipped, so a button may lack some of them.
void Show(const engine::Ref<engine::GameObject>& icon, bool on) {
  if (icon) icon->SetActive(on);
}
}  // namespace

void WBThicknessButton::SetThickness(Constants::ThicknessType type) {
  Show(eraserIcon, false);
  Show(thinIcon, type == Constants::ThicknessType::Thin);
  Show(normalIcon, type == Constants::ThicknessType::Normal);
  Show(thickIcon, type == Constants::ThicknessType::Thick);
}

void WBThicknessButton::SetEraser() {
  Show(thinIcon, false);
  Show(normalIcon, false);
  Show(thickIcon, false);
  Show(eraserIcon, true);
}

}  // namespace whiteboard
