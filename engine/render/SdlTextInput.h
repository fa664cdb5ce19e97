#pragma once

union SDL_Event;

namespace engine {
class World;
}

namespace engine::render {

// SDL's text input for a window: committed text, input-method composition and the editing keys
// go to the world's TextInput; text input (and an on-screen keyboard where there is one) is on
// only while a field is focused.
class SdlTextInput {
 public:
  // True when the event was text input and has been handled.
  bool Handle(const SDL_Event& e, World& world);
  // Turns SDL text input on or off to match the focus; call once per frame.
  void Sync(World& world);

 private:
  bool _active = false;
  bool _synced = false;
};

}  // namespace engine::render
