#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/data/BQMaster.h"
#include "games/buzzer_quiz/data/Constants.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
namespace ui {
class ToggleGroup;
}
}  // namespace engine

namespace buzzer_quiz {

class BQGenreSelectCellView;

// The genre dialog of the rule setting: the master genres and the user-made sets, one pickable
// row each; picking a row reports it and closes the dialog.
class BQGenreSelectView : public engine::Behaviour {
 public:
  using OnClickCell = std::function<void(int32_t, Constants::GenreType)>;
  using RowTemplate = std::function<engine::GameObject*(engine::GameObject*)>;

  // A row is on when both its id and its list match the selection: genres and user-made sets
  // number their ids apart, and only one row of the exclusive group may be on.
  void Init(int32_t selectedGenreID, const std::vector<BQGenreData>& genreData,
            const std::vector<BQUserQuizzes>& userQuizzes, OnClickCell onClickCellEvent,
            Constants::GenreType selectedGenreType = Constants::GenreType::Default);
  void Open();
  void OnClickClose();

  engine::GameObject* Content() const { return _content.Get(); }
  std::vector<BQGenreSelectCellView*> Cells() const;

  static BQGenreSelectView* Build(engine::GameObject* parent);

 private:
  void Pick(int32_t id, Constants::GenreType type);

  engine::Ref<engine::GameObject> _content;
  RowTemplate _cellPrefab;
  RowTemplate _cellGenreTitlePrefab;
  engine::Ref<engine::ui::ToggleGroup> _toggleGroup;
  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;
  OnClickCell _onClickCellEvent;
  std::vector<engine::Connection> _connections;
};

}  // namespace buzzer_quiz
