#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace devtools {

// Tries cutting a label's text with an ellipsis by measuring it a character at a time.
class UITestScene : public engine::Behaviour {
 public:
  static constexpr const char* ELLIPSIS = "...";
  static constexpr const char* kSampleText = "あいうえおかきくけこさしすせそ";
  static constexpr float kWidth = 300;

  engine::Ref<engine::ui::Text> m_Text;
  engine::Ref<engine::GameObject> _go;
  // Measures a string in a text's style; the text's own layout unless a test sets one.
  std::function<float(engine::ui::Text*, const std::string&)> measurer;

  // The text cut to `width`: the character after each one is measured too, so the ellipsis
  // takes the place of the last character that would still have fitted.
  std::string test(engine::ui::Text* text, float width);
  float GetPreferredWidth(engine::ui::Text* text, const std::string& value) const;
  static bool IsOverSize(float boxWidth, float preferredWidth) { return boxWidth < preferredWidth; }
  void Delete();

 protected:
  void Start() override;
};

}  // namespace devtools
