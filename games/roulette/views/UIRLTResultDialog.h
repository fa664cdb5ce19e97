#pragma once
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/roulette/views/RLTDialogBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace roulette {

// Shows the item the wheel stopped on; the close listener learns whether OK closed it.
class UIRLTResultDialog : public RLTDialogBase {
 public:
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Image> _emptyTextImage;

  void Open(const std::string& text, engine::Color color, std::function<void(bool)> onClose);

  // Empty or only white space.
  static bool IsBlank(const std::string& text);

 protected:
  void OnHidden(bool confirmed) override;

 private:
  std::function<void(bool)> _onClose;
};

}  // namespace roulette
