#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// The short confirmation after a question report: fades in, stays 2 seconds, fades out.
class BQReportToast : public engine::Behaviour {
 public:
  static constexpr float FadeSeconds = 0.2f;
  static constexpr float ShowSeconds = 2.0f;

  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  // Filled when shown, so it is in the language of the moment.
  engine::Ref<engine::ui::Text> _text;

  void ShowToast();
  // The same toast with another line of text.
  void ShowText(const std::string& text);
  void Init();
  float Alpha() const;

  // A toast under `parent` (hidden until shown): one line in the strip above the own-score
  // panel, or, with `lines`, a box of that many wrapped lines centred at `pos`.
  static BQReportToast* Build(engine::GameObject* parent);
  static BQReportToast* Build(engine::GameObject* parent, engine::Vec2 pos, int lines);

 private:
  engine::Tween _fade;
  bool _hasFade = false;
};

}  // namespace buzzer_quiz
