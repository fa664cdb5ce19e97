#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace martial {

class MAR_UIButton;

// The foot of the score screens: the master's Continue button, or a line for everybody else.
class MAR_UIScoreButtons : public engine::Behaviour {
 public:
  static constexpr int VERSUS_POINTS_NEEDED_TO_WIN = 3;

  void ResetLocalize();
  void Show(std::function<void()> action, float duration);
  void Hide(std::function<void()> action, float duration);
  void OnContinue();
  void OnMasterClientSwitched();

  static MAR_UIScoreButtons* Build(engine::GameObject* parent, engine::Vec2 pos);

  engine::Ref<engine::ui::Text> infoLabel;
  engine::Ref<MAR_UIButton> continueButton;

 protected:
  void Start() override;

 private:
  engine::Connection _masterSwitched;
};

}  // namespace martial
