/*
 * Declares the mode dialog, which hands the chosen mode to a single listener once it has closed.
 */
#pragma once
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "games/zorbek/data/Constants.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
}

namespace zorbek {

// The owner's choice of the three modes.
class ZBKModeSettingView : public engine::Behaviour {
 public:
  static constexpr const char* TemplateName = "ZBKModeSettingView";

  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _animation;
  // May be empty, in which case a click still closes the dialog but reports nothing.
  std::function<void(Constants::GameMode)> _onClickModeListener;

  void Init(std::function<void(Constants::GameMode)> onClickMode) {
    _onClickModeListener = std::move(onClickMode);
  }
  void Open(std::function<void()> enableComplete);
  // Takes the mode's number, 1 to 3 from the buttons that Build makes.
  void OnClickModeButton(int mode);

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  // One click connection for each mode button.
  std::vector<engine::Connection> _connections;
};

}  // namespace zorbek
