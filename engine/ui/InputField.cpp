/*
 * Edits one line of UTF-8 text and shows a caret and a composition underline as child images of
 * the label. Gaining focus registers the field with TextInput, whose callbacks then insert text,
 * preview a composition or handle a key. Edits and SetText go through Changed, which stores the
 * value and redraws before raising the event. Refresh brings label, placeholder and caret in line
 * with the state, so it must follow each change to the text, caret, composition or focus.
 * LateUpdate only handles blinking.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
// Caret positions and the limit count code points, not bytes: "é" as one code point counts 1 but
// takes two bytes.
int Count(std::string_view s) { return static_cast<int>(text::CodePointCount(s)); }

// The byte offset of character `index`.
size_t ByteOffset(std::string_view s, int index) {
  // A negative index becomes 0 first, since the cast would turn it into a huge value. In "éa",
  // index 1 gives byte 2.
  return text::Utf8Prefix(s, static_cast<size_t>(std::max(0, index))).size();
}
}  // namespace

void InputField::SetText(std::string value) {
  // Limiting comes before the comparison, so with a limit of 3 and text "abc", setting "abcd"
  // raises no event.
  value = Limit(std::move(value));
  if (value == _text) return;
  Changed(std::move(value), -1);
}

void InputField::SetTextWithoutNotify(std::string value) {
  _text = Limit(std::move(value));
  _caret = Count(_text);
  Refresh();
}

std::string InputField::Limit(std::string value) const {
  if (characterLimit > 0 && Count(value) > characterLimit)
    value = text::Utf8Prefix(value, static_cast<size_t>(characterLimit));
  return value;
}

void InputField::Changed(std::string value, int caret) {
  _text = std::move(value);
  _caret = caret < 0 ? Count(_text) : std::min(caret, Count(_text));
  _blinkStart = world().time().unscaledTime;
  Refresh();
  // Handlers get a copy, so one that sets the text again does not alter the string that is being
  // passed around.
  std::string copy = _text;
  onValueChanged.Invoke(copy);
}

void InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return;
  // Selecting first lets OnSelect do the focusing. The code below covers a field that is still
  // selected after its editing ended, or whose selection did not focus it.
  if (EventSystem::Of(world()).currentSelectedGameObject() != gameObject()) {
    Select();  // OnSelect focuses
    if (_focused) return;
  }
  if (_focused) return;
  _focused = true;
  _caret = Count(_text);
  _composition.clear();
  _blinkStart = world().time().unscaledTime;
  input::TextInput::Of(world()).Focus(this, this);
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a nested call, for example from an onEndEdit handler, stops at
  // the check above. An unfinished composition is dropped, not added to the text.
  _focused = false;
  _composition.clear();
  input::TextInput::Of(world()).Blur(this);
  Refresh();
  std::string copy = _text;
  onEndEdit.Invoke(copy);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(PointerEventData* eventData) {
  Selectable::OnSelect(eventData);
  if (_focused || !IsActive() || !IsInteractable()) return;
  _focused = true;
  _caret = Count(_text);
  _blinkStart = world().time().unscaledTime;
  input::TextInput::Of(world()).Focus(this, this);
  Refresh();
}

void InputField::OnDeselect(PointerEventData* eventData) {
  Selectable::OnDeselect(eventData);
  DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

// TextInput was handed this pointer by Focus and must let go of it before the object is gone. No
// event is raised here.
void InputField::OnDestroy() { input::TextInput::Of(world()).Blur(this); }

void InputField::OnTextInput(std::string_view utf8) {
  if (!_focused || !IsInteractable()) return;
  // Committed text replaces the preview, so the preview goes even when nothing can be inserted;
  // the early exits still refresh for that reason.
  _composition.clear();
  std::string inserted(utf8);
  // One line: line breaks end nothing here and are dropped.
  std::erase_if(inserted, [](char c) { return c == '\n' || c == '\r'; });
  if (characterLimit > 0) {
    int room = characterLimit - Count(_text);
    if (room <= 0) {
      Refresh();
      return;
    }
    // Only what fits is kept: with a limit of 5 and text "abc", typing "wxyz" inserts "wx".
    inserted = text::Utf8Prefix(inserted, static_cast<size_t>(room));
  }
  if (inserted.empty()) {
    Refresh();
    return;
  }
  std::string value = _text;
  value.insert(ByteOffset(value, _caret), inserted);
  Changed(std::move(value), _caret + Count(inserted));
}

void InputField::OnComposition(std::string_view utf8, int cursor) {
  if (!_focused) return;
  _composition = std::string(utf8);
  // The cursor is later added to the caret to measure a prefix of the shown text, so it must stay
  // within the composition. The text itself is untouched and no event is raised.
  _compositionCursor = std::clamp(cursor, 0, Count(_composition));
  Refresh();
}

void InputField::OnEditKey(input::EditKey key) {
  if (!_focused) return;
  using K = input::EditKey;
  const int length = Count(_text);
  switch (key) {
    case K::Backspace:
      if (_caret > 0) {
        std::string value = _text;
        // Both offsets fall on code point boundaries, so a multi-byte character goes whole: in
        // "aé" with the caret at 2, bytes 1 to 3 are erased.
        size_t from = ByteOffset(value, _caret - 1), to = ByteOffset(value, _caret);
        value.erase(from, to - from);
        Changed(std::move(value), _caret - 1);
      }
      break;
    case K::Delete:
      if (_caret < length) {
        std::string value = _text;
        size_t from = ByteOffset(value, _caret), to = ByteOffset(value, _caret + 1);
        value.erase(from, to - from);
        Changed(std::move(value), _caret);
      }
      break;
    case K::Left:
      _caret = std::max(0, _caret - 1);
      Refresh();
      break;
    case K::Right:
      _caret = std::min(length, _caret + 1);
      Refresh();
      break;
    case K::Home:
      _caret = 0;
      Refresh();
      break;
    case K::End:
      _caret = length;
      Refresh();
      break;
    case K::Submit:
    case K::Cancel:
      // Ends the editing and gives up the selection, as a click elsewhere would.
      if (EventSystem::Of(world()).currentSelectedGameObject() == gameObject())
        EventSystem::Of(world()).SetSelectedGameObject(nullptr);
      // Giving up the selection may already have ended the editing through OnDeselect, which makes
      // this a no-op; it matters when the field was focused but not selected. Cancel keeps the
      // typed text, just as Submit does.
      DeactivateInputField();
      break;
  }
}

void InputField::Refresh() {
  if (textComponent) {
    std::string shown = _text;
    if (!_composition.empty()) shown.insert(ByteOffset(shown, _caret), _composition);
    textComponent->SetText(shown);
  }
  if (placeholder) placeholder->gameObject()->SetActive(_text.empty() && _composition.empty());
  PlaceCaret();
}

// Creates the image on first use and keeps it in the caller's slot, so the caret and the underline
// share this code. Returns null while there is no label to attach to.
Image* InputField::CaretImage(Ref<GameObject>& slot, const char* name) {
  if (!slot) {
    if (!textComponent) return nullptr;
    // A child of the (left-aligned) text, anchored at its left middle.
    GameObject* go = GameObject::Create(name, textComponent->gameObject());
    RectTransform* rt = RectTransform::Ensure(go);
    // Anchors and pivot at the left edge make the anchored x a distance from the label's left,
    // which is what the measured text widths are.
    rt->SetAnchors({0, 0.5f}, {0, 0.5f});
    rt->SetPivot({0, 0.5f});
    auto* image = go->AddComponent<Image>();
    image->raycastTarget = false;
    slot = go;
  }
  return slot->GetComponent<Image>();
}

void InputField::PlaceCaret() {
  if (!_focused || !textComponent) {
    if (_caretObject) _caretObject->SetActive(false);
    if (_compositionLine) _compositionLine->SetActive(false);
    return;
  }
  Text* label = textComponent.Get();
  const Rect area = label->rectTransform()->rect();
  // A label 40 high with font size 24 gives min(32, 28.8), so 28.8.
  const float height = std::min(area.height * 0.8f, label->fontSize() * 1.2f);
  std::string shown = _text;
  if (!_composition.empty()) shown.insert(ByteOffset(shown, _caret), _composition);
  auto widthTo = [&](int characters) {
    // The cap holds the caret at the label's right edge when the text is wider than the label.
    return std::min(area.width, label->GetPreferredWidth(
                                    text::Utf8Prefix(shown, static_cast<size_t>(characters))));
  };
  const float left = widthTo(_caret);
  if (Image* caret = CaretImage(_caretObject, "Caret")) {
    caret->SetColor(caretColor);
    RectTransform* rt = caret->rectTransform();
    rt->SetSizeDelta({caretWidth, height});
    // While composing, the caret sits inside the preview: "ab" with caret 1, composition "xyz" and
    // cursor 2 puts it after "axy".
    rt->SetAnchoredPosition(
        {_composition.empty() ? left : widthTo(_caret + _compositionCursor), 0});
    _caretObject->SetActive(true);
  }
  if (_composition.empty()) {
    if (_compositionLine) _compositionLine->SetActive(false);
  } else if (Image* line = CaretImage(_compositionLine, "Composition")) {
    line->SetColor(caretColor);
    RectTransform* rt = line->rectTransform();
    // Covers just the composition's width, which falls to zero once both ends reach the cap.
    rt->SetSizeDelta({std::max(0.0f, widthTo(_caret + Count(_composition)) - left), 2});
    rt->SetAnchoredPosition({left, -height / 2});
    _compositionLine->SetActive(true);
  }
}

void InputField::LateUpdate() {
  Selectable::LateUpdate();
  if (!_focused || !_caretObject) return;
  bool on = true;
  if (caretBlinkRate > 0) {
    double t = world().time().unscaledTime - _blinkStart;
    // The caret shows for the first half of each period, about 0.59 of 1.18 seconds at the default
    // rate. Changed resets the start, so it is visible right after an edit.
    on = std::fmod(t * caretBlinkRate, 1.0) < 0.5;
  }
  if (_caretObject->ActiveSelf() != on) _caretObject->SetActive(on);
}

}  // namespace engine::ui
