/*
 * Builds a genre row by giving the shared row builder this game's measurements, then sets the
 * sound a pick plays.
 */
#include "games/zorbek/views/ZBKGenreSelectCellView.h"

#include "engine/GameObject.h"

namespace zorbek {

engine::GameObject* ZBKGenreSelectCellView::Build(engine::GameObject* parent) {
  Look look;
  look.height = 120;
  look.fontSize = 42;
  look.textOffset = {60, 0};
  look.textSize = {660, 110};
  look.markX = 70;
  look.markSize = 64;
  look.markInset = 20;
  engine::GameObject* row =
      GenreSelectCellView::Build<ZBKGenreSelectCellView>(parent, "ZBKGenreSelectCellView", look);
  // The builder is given this class as its row type; the lookup relies on that and is not checked.
  row->GetComponent<ZBKGenreSelectCellView>()->_decisionSfx = "button_common_decision";
  return row;
}

}  // namespace zorbek
