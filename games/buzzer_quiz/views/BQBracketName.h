#pragma once
#include <string>
#include <string_view>

namespace engine::ui {
class Text;
}

namespace buzzer_quiz {

// A player's name in brackets on a one-line label ("(Ben)"), as the watchers' panel and the
// toasts show it. The name is escaped for rich text; one too wide for `maxWidth` is cut with
// "…" inside the brackets, so the bracket always closes. The label's width becomes the text's.
class BQBracketName {
 public:
  static constexpr std::string_view Ellipsis = "…";

  static void Set(engine::ui::Text& label, std::string_view name, float maxWidth);
  // The text Set would give the label, measured with its font.
  static std::string Fit(const engine::ui::Text& label, std::string_view name, float maxWidth);
};

}  // namespace buzzer_quiz
