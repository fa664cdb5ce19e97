#pragma once
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace engine::input {

// The letter keys of one world's keyboard (pressed while no text field has the focus) and where
// the mouse pointer last was: the desktop's shortcuts for what a phone does by touch. The window
// feeds it; tests press keys themselves.
class Keys {
 public:
  static Keys& Of(World& world);
  static Keys& Current();

  // A letter key went down ('a' to 'z', lower case); repeats are not reported.
  Event<char>& OnKeyDown() { return _onKeyDown; }
  void KeyDown(char letter);

  // Screen pixels, origin bottom-left, as pointer events carry them.
  Vec2 Pointer() const { return _pointer; }
  void SetPointer(Vec2 position) { _pointer = position; }

 private:
  Event<char> _onKeyDown;
  Vec2 _pointer{0, 0};
};

}  // namespace engine::input
