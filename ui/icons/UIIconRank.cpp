/*
 * Shows a rank on one of three bases: 1 and 2 have their own, while 3, 0 or a negative rank gets
 * the common one.
 */
#include "ui/icons/UIIconRank.h"

#include <string>

namespace common::ui {

void UIIconRank::SetRank(int rank) {
  if (_rankText) _rankText->SetText(std::to_string(rank));
  if (_base1st) _base1st->SetEnabled(rank == 1);
  if (_base2nd) _base2nd->SetEnabled(rank == 2);
  if (_baseOther) _baseOther->SetEnabled(rank != 1 && rank != 2);
}

}  // namespace common::ui
