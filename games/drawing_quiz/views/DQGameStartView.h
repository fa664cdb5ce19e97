/*
 * Build creates the object tree and connects the public references; Init must follow to add the
 * player icons, and UIUpdate refreshes them for a later state of the same question.
 */
#pragma once
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "games/drawing_quiz/data/DQGameData.h"
#include "games/drawing_quiz/views/DQPlayerIcon.h"

namespace drawing_quiz {

// A question's intro: its number, whose drawing it is, and the play order (first question) or
// the ranking so far.
class DQGameStartView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "DQGameStartView";
  // Sets the row length in AddIcon and also where UIUpdate leaves out the order arrow, so changing
  // it moves both together.
  static constexpr int IconsPerRow = 3;

  void Init(const DQGameData& record);
  void UIUpdate(const DQGameData& record);

  const std::vector<engine::Ref<DQPlayerIcon>>& Icons() const { return _icons; }
  // False as well when the panel reference is empty, not just when the panel is switched off.
  bool IsOrderShown() const { return _orderRoot && _orderRoot->ActiveSelf(); }
  bool IsRankingShown() const { return _rankingRoot && _rankingRoot->ActiveSelf(); }
  DQPlayerIcon* CurrentOrderUserIcon() const { return _currentOrderUserIcon.Get(); }

  static engine::GameObject* Build(engine::GameObject* parent);

  engine::Ref<engine::GameObject> _orderRoot;
  engine::Ref<engine::GameObject> _orderPlayerIconRoot;
  engine::Ref<engine::GameObject> _rankingRoot;
  engine::Ref<engine::GameObject> _rankingPlayerIconRoot;
  engine::Ref<DQPlayerIcon> _currentOrderUserIcon;
  engine::Ref<engine::ui::Text> _questionsText;
  engine::Ref<engine::ui::Text> _userNameText;
  engine::Ref<engine::ui::Text> _quiestionerText;

 private:
  DQPlayerIcon* AddIcon(engine::GameObject* parent, int32_t userID, size_t index, size_t count);
  DQPlayerIcon* Find(int32_t userID) const;

  // Cleared by each Init, then filled in play order for the first question and in ranking order
  // after that. Entries can be empty, so test them before use.
  std::vector<engine::Ref<DQPlayerIcon>> _icons;
};

}  // namespace drawing_quiz
