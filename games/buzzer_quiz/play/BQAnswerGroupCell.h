#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// One candidate character of the picker; a struck-out candidate shows its own disabled look.
class BQAnswerGroupCell : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Button> _button;
  engine::Ref<engine::GameObject> _disable;
  engine::Ref<engine::ui::Text> _disabelText;
  std::function<void(int)> _onClickListener;

  void SetData(int index, const std::string& text);
  void SetActive();
  void SetInActive();
  // Bound to the button.
  void OnClickButton();

  int Index() const { return _index; }
  bool IsStruckOut() const;
  std::string Text() const;

 private:
  int _index = 0;
};

}  // namespace buzzer_quiz
