#pragma once
#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class World;
}

namespace engine::input {

// Editing keys a text field understands.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Submit, Cancel };

// What receives typed text: the focused one-line field.
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  // Committed text (one or more characters, UTF-8).
  virtual void OnTextInput(std::string_view utf8) = 0;
  // Text still being composed by an input method, with the composer's cursor in characters;
  // an empty text ends the composition.
  virtual void OnComposition(std::string_view utf8, int cursor) = 0;
  virtual void OnEditKey(EditKey key) = 0;
};

// The text input of one world: the window (SDL text input with composition) or a test feeds
// it, and it hands everything at once to the one focused field.
class TextInput {
 public:
  static TextInput& Of(World& world);
  static TextInput& Current();

  // `owner` guards the target: once it is destroyed nothing more is delivered to it.
  void Focus(TextInputTarget* target, Object* owner);
  // Clears the focus when it is this target's.
  void Blur(const TextInputTarget* target);
  // A field is focused: the window keeps text input (and the phone's keyboard) on.
  bool Active() const;
  // Screen rectangle of the focused field's caret, where an input method puts its candidates.
  Rect CaretRect() const { return _caretRect; }
  void SetCaretRect(Rect rect) { _caretRect = rect; }

  void Text(std::string_view utf8);
  void Composition(std::string_view utf8, int cursor);
  void Key(EditKey key);
  // For tests and tools: committed text, then optionally the end of editing.
  void Type(std::string_view utf8, bool submit = false);

 private:
  TextInputTarget* Target() const;

  TextInputTarget* _target = nullptr;
  Ref<Object> _owner;
  Rect _caretRect;
};

}  // namespace engine::input
