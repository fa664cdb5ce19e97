/*
 * Declares a dialog that can be shown many times: Init opens it with fresh texts and callbacks,
 * and Close hides it without destroying it.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/anim/UIAnimation.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zorbek {

// "Talk about this?": back and decide for the player on turn, a notice for the others.
class ZBKThemeSelectDialogView : public engine::Behaviour {
 public:
  engine::Ref<UIAnimation> _bgAnimation;
  engine::Ref<UIAnimation> _dialogAnimation;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Text> _themeText;
  // Holds the return and decision buttons; active only when Init was told that this player is on
  // turn.
  engine::Ref<engine::GameObject> _currentOrderUserUI;
  engine::Ref<engine::GameObject> _otherOrderUserUI;
  // Both callbacks are replaced on each Init and may be empty.
  std::function<void()> _onClickReturn;
  std::function<void()> _onClickDecision;

  void Init(const std::string& themeText, bool isCurrentOrderUser,
            std::function<void()> onClickReturn, std::function<void()> onClickDecision);
  // onComplete may be empty; it runs after the object has been deactivated.
  void Close(std::function<void()> onComplete);
  void OnClickReturn();
  void OnClickDecision();

  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  std::vector<engine::Connection> _connections;
};

}  // namespace zorbek
