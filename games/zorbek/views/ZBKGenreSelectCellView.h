#pragma once
#include "ui/widgets/GenreSelectCellView.h"

namespace zorbek {

// One genre of the genre list: a toggle in the list's group; a pick plays the decision sound.
class ZBKGenreSelectCellView : public common::GenreSelectCellView {
 public:
  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
