#pragma once
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/input/TextInput.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Graphic;
class Image;
class Text;

// A one-line text field. A click (or ActivateInputField) focuses it; typed text, input-method
// composition and the editing keys then reach it through the world's TextInput. The value is
// raised on every change; the end of editing (Enter, Escape, focus moved elsewhere, the field
// disabled) raises the final text once.
class InputField : public Selectable, public IPointerClickHandler, public input::TextInputTarget {
 public:
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // Shows the text (left-aligned); the placeholder shows while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  // Characters the text may hold; 0 for no limit.
  int characterLimit = 0;
  Color caretColor{0.15f, 0.15f, 0.15f, 1};
  float caretWidth = 3;
  double caretBlinkRate = 0.85;  // blinks a second, 0 for a steady caret

  const std::string& text() const { return _text; }
  // Raises onValueChanged when the text changes.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  bool isFocused() const { return _focused; }
  // Characters before the caret.
  int caretPosition() const { return _caret; }
  const std::string& compositionString() const { return _composition; }

  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(PointerEventData* eventData) override;
  void OnDeselect(PointerEventData* eventData) override;

  void OnTextInput(std::string_view utf8) override;
  void OnComposition(std::string_view utf8, int cursor) override;
  void OnEditKey(input::EditKey key) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Changed(std::string value, int caret);
  std::string Limit(std::string value) const;
  void Refresh();
  void PlaceCaret();
  Image* CaretImage(Ref<GameObject>& slot, const char* name);

  std::string _text;
  std::string _composition;
  int _compositionCursor = 0;
  int _caret = 0;
  bool _focused = false;
  double _blinkStart = 0;
  Ref<GameObject> _caretObject;
  Ref<GameObject> _compositionLine;
};

}  // namespace engine::ui
