/*
 * Folds letters to lower case, drops other characters and raises the key-down event on the Keys
 * service of a world.
 */
#include "engine/input/Keys.h"

#include "engine/World.h"

namespace engine::input {

Keys& Keys::Of(World& world) { return world.Service<Keys>(); }

Keys& Keys::Current() { return Of(World::Current()); }

void Keys::KeyDown(char letter) {
  if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
  if (letter < 'a' || letter > 'z') return;
  _onKeyDown.Invoke(letter);
}

}  // namespace engine::input
