/*
 * Shows one answer slot by setting its character, its colour and one of three underlines together.
 * Each state setter writes all three, so a cell can go from any state to any other without a
 * reset. The state is not stored separately: IsError and IsActive read it back from the underline
 * images.
 */
#include "games/buzzer_quiz/play/BQAnswerCharCell.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/util/StringExtensions.h"

namespace buzzer_quiz {

void BQAnswerCharCell::SetActiveText(const std::string& text) {
  SetText(text);
  if (_text) _text->SetColor(StringExtensions::ToColor(ActiveColor));
  SetLines(true, false, false);
}

void BQAnswerCharCell::SetErrorText(const std::string& text) {
  SetText(text);
  if (_text) _text->SetColor(StringExtensions::ToColor(ErrorColor));
  SetLines(false, false, true);
}

void BQAnswerCharCell::SetDefaultText() {
  // An empty slot also gets the normal colour back, so no error colour outlives its state.
  SetText("");
  if (_text) _text->SetColor(StringExtensions::ToColor(ActiveColor));
  SetLines(false, true, false);
}

void BQAnswerCharCell::SetText(const std::string& text) {
  if (_text) _text->SetText(text);
}

std::string BQAnswerCharCell::Text() const { return _text ? _text->text() : std::string(); }
bool BQAnswerCharCell::IsError() const { return _lineError && _lineError->Enabled(); }
bool BQAnswerCharCell::IsActive() const { return _lineActive && _lineActive->Enabled(); }

void BQAnswerCharCell::SetLines(bool active, bool def, bool error) {
  if (_lineActive) _lineActive->SetEnabled(active);
  if (_lineDefault) _lineDefault->SetEnabled(def);
  if (_lineError) _lineError->SetEnabled(error);
}

}  // namespace buzzer_quiz
