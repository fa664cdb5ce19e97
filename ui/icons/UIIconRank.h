#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace common::ui {

// A rank badge beside an icon: the number on a first-place, second-place or common base.
class UIIconRank : public engine::Behaviour {
 public:
  // Only the base of that rank is enabled (their objects stay active).
  void SetRank(int rank);

  void SetParts(engine::ui::Text* rankText, engine::ui::Image* base1st, engine::ui::Image* base2nd,
                engine::ui::Image* baseOther) {
    _rankText = rankText;
    _base1st = base1st;
    _base2nd = base2nd;
    _baseOther = baseOther;
  }
  engine::ui::Text* RankText() const { return _rankText.Get(); }
  engine::ui::Image* Base1st() const { return _base1st.Get(); }
  engine::ui::Image* Base2nd() const { return _base2nd.Get(); }
  engine::ui::Image* BaseOther() const { return _baseOther.Get(); }

 private:
  engine::Ref<engine::ui::Text> _rankText;
  engine::Ref<engine::ui::Image> _base1st;
  engine::Ref<engine::ui::Image> _base2nd;
  engine::Ref<engine::ui::Image> _baseOther;
};

}  // namespace common::ui
