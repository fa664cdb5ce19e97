/*
 * Shows text one character per slot in two ways. The typed answer leaves the text itself to the
 * base OutputTextField and only switches slot objects on before a write and off before a delete.
 * The question line finds its slots among its children and rewrites them all whenever its text is
 * set.
 */
#include "games/drawing_quiz/views/DQAnswerFields.h"

#include <string>

#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"

namespace drawing_quiz {

void DQOutPutTextField::Start() {
  OutputTextField::Start();
  for (const auto& item : _outputTextItems)
    if (item) item->gameObject()->SetActive(false);
}

void DQOutPutTextField::SetText(const KeyData& keyData) {
  // Done before the base call, so the slot switched on is the one about to be filled.
  if (OutputTextItem* item = CurrentOutputTextItem()) item->gameObject()->SetActive(true);
  OutputTextField::SetText(keyData);
}

void DQOutPutTextField::DeleteTextCore() {
  // Looked up before the base deletes, while the previous slot is still the one to be emptied.
  if (OutputTextItem* item = PrevOutputTextItem()) item->gameObject()->SetActive(false);
  OutputTextField::DeleteTextCore();
}

void DQQuestionTextField::Init() {
  // ClearText calls this every time, but the search runs once, so slots added afterwards are not
  // picked up.
  if (_initialized) return;
  _initialized = true;
  _outputTextItems.clear();
  for (OutputTextItem* item : gameObject()->GetComponentsInChildren<OutputTextItem>(true))
    _outputTextItems.emplace_back(item);
}

void DQQuestionTextField::ClearText() {
  Init();
  for (const auto& item : _outputTextItems) {
    if (!item) continue;
    item->Clear();
    if (item->_text) item->_text->SetText("");
    item->gameObject()->SetActive(false);
  }
}

void DQQuestionTextField::SetText(const std::string& text) {
  ClearText();
  const std::u32string points = engine::text::DecodeUtf8(text);
  // Stops at whichever runs out first: with 5 slots, a text of 7 characters shows its first 5.
  for (size_t i = 0; i < points.size() && i < _outputTextItems.size(); ++i) {
    OutputTextItem* item = _outputTextItems[i].Get();
    if (!item) continue;
    item->gameObject()->SetActive(true);
    std::string one;
    engine::text::AppendUtf8(one, points[i]);
    if (item->_text) item->_text->SetText(one);
  }
}

std::string DQQuestionTextField::ShownText() const {
  std::string out;
  for (const auto& item : _outputTextItems)
    if (item && item->gameObject()->ActiveSelf() && item->_text) out += item->_text->text();
  return out;
}

}  // namespace drawing_quiz
