#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "games/drawing_quiz/data/DQMaster.h"
#include "ui/anim/UIAnimation.h"

namespace drawing_quiz {

// One genre of the dialog: a switch of the dialog's group.
class DQGenreSelectCellView : public engine::Behaviour {
 public:
  void Init(const std::string& genreName, bool isOn, engine::ui::ToggleGroup* group,
            std::function<void()> onValueChanged);
  // Reports only a switch that is now on.
  void OnValueChanged(bool isOn);
  bool IsOn() const { return _toggle && _toggle->isOn(); }

  engine::Ref<engine::ui::Text> _genreText;
  engine::Ref<engine::ui::Toggle> _toggle;
  std::function<void()> _onValueChanged;

 private:
  engine::Connection _changed;
};

// The owner's genre dialog: one exclusive cell per genre of the master.
class DQGenreSelectView : public engine::Behaviour {
 public:
  void Init(int32_t selectedGenreID, const std::vector<DQGenreData>& genres,
            std::function<void(int32_t)> onCell);
  void CreateCell(int32_t selectedGenreID, int32_t genreID, const std::string& text,
                  const std::function<void(int32_t)>& onCell);
  void Open();
  void OnClickClose();
  const std::vector<engine::Ref<DQGenreSelectCellView>>& Cells() const { return _cells; }

  // A dimmed backdrop with the dialog box, hidden; its cells are made by Init.
  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;

 private:
  std::vector<engine::Ref<DQGenreSelectCellView>> _cells;
};

}  // namespace drawing_quiz
