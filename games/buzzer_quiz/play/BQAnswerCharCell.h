/*
 * Declares the cell for one answer slot, whose look is held entirely by the text and images it
 * refers to.
 */
#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace buzzer_quiz {

// One answer slot: the character and one of three underlines.
class BQAnswerCharCell : public engine::Behaviour {
 public:
  static constexpr const char* ActiveColor = "#1D3461";
  static constexpr const char* ErrorColor = "#E24C4A";

  // Any of these may be unset: the setters skip a missing part, and the queries then return an
  // empty string or false.
  engine::Ref<engine::ui::Text> _text;
  engine::Ref<engine::ui::Image> _lineActive;
  engine::Ref<engine::ui::Image> _lineDefault;
  engine::Ref<engine::ui::Image> _lineError;

  void SetActiveText(const std::string& text);
  void SetErrorText(const std::string& text);
  void SetDefaultText();
  void SetText(const std::string& text);

  std::string Text() const;
  bool IsError() const;
  bool IsActive() const;

 private:
  // Callers pass exactly one true; IsError and IsActive rely on that.
  void SetLines(bool active, bool def, bool error);
};

}  // namespace buzzer_quiz
