#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "games/buzzer_quiz/BQToastData.h"
#include "ui/icons/PlayerIconWithScore.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace buzzer_quiz {

// One toast: the player's icon and name, and the message.
class BQToastCellView : public engine::Behaviour {
 public:
  // The widest the name may be before it is cut with an ellipsis.
  static constexpr float UserNameMaxWidth = 353.89f;
  static constexpr float IconScale = 0.3f;

  void Init(const BQToastData& toastData);

  common::PlayerIconWithScore* Icon() const { return _icon.Get(); }
  engine::ui::Text* UserNameText() const { return _userName.Get(); }
  engine::ui::Text* ToastText() const { return _toastText.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  engine::Ref<common::PlayerIconWithScore> _icon;
  engine::Ref<engine::ui::Text> _userName;
  engine::Ref<engine::ui::Text> _toastText;
};

// Up to three toasts about the standings after a question, part of the question screen.
class BQToastView : public engine::Behaviour {
 public:
  static constexpr int TOAST_LIMIT = 3;
  using CellTemplate = std::function<engine::GameObject*(engine::GameObject*)>;

  // Shows the first TOAST_LIMIT toasts in list order; no list shows no cell.
  void Show(const std::optional<std::vector<BQToastData>>& toastData);
  void Hide();

  std::vector<BQToastCellView*> Cells() const;

  // The toast area, to be placed in the question screen.
  static BQToastView* Build(engine::GameObject* parent);

 private:
  engine::Ref<engine::GameObject> _root;
  CellTemplate _toastCellPrefab;
};

}  // namespace buzzer_quiz
