#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class UIAnimation;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace roulette {

// Shows the item the wheel stopped on; the close listener learns whether OK closed it.
class UIRLTResultDialog : public engine::Behaviour {
 public:
  engine::Ref<UIAnimation> _animation;
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Image> _emptyTextImage;

  void Open(const std::string& text, engine::Color color, std::function<void(bool)> onClose);
  void OnClickOK();
  // Closes it as not confirmed.
  void Close();

  // Empty or only white space.
  static bool IsBlank(const std::string& text);

 private:
  void Hide();

  std::function<void(bool)> _onClose;
  bool _isOK = false;
  bool _closing = false;
};

}  // namespace roulette
