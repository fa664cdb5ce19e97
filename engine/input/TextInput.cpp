/*
 * Routes text, composition and editing keys to the focused target of a world. Delivery passes
 * through Target(), which checks the owner first, so input without a live focus is dropped.
 */
#include "engine/input/TextInput.h"

#include "engine/World.h"

namespace engine::input {

TextInput& TextInput::Of(World& world) { return world.Service<TextInput>(); }
TextInput& TextInput::Current() { return Of(World::Current()); }

void TextInput::Focus(TextInputTarget* target, Object* owner) {
  _target = target;
  _owner = owner;
}

void TextInput::Blur(const TextInputTarget* target) {
  // A field that blurs after another has taken the focus must not clear the newcomer's.
  if (_target != target) return;
  _target = nullptr;
  _owner = nullptr;
}

TextInputTarget* TextInput::Target() const { return _owner ? _target : nullptr; }

bool TextInput::Active() const { return Target() != nullptr; }

void TextInput::Text(std::string_view utf8) {
  if (TextInputTarget* t = Target(); t && !utf8.empty()) t->OnTextInput(utf8);
}

void TextInput::Composition(std::string_view utf8, int cursor) {
  if (TextInputTarget* t = Target()) t->OnComposition(utf8, cursor);
}

void TextInput::Key(EditKey key) {
  if (TextInputTarget* t = Target()) t->OnEditKey(key);
}

void TextInput::Type(std::string_view utf8, bool submit) {
  Text(utf8);
  if (submit) Key(EditKey::Submit);
}

}  // namespace engine::input
