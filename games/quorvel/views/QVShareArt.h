#pragma once
#include "engine/GameObject.h"

namespace quorvel {

// The "QVShareController" template: the shared share composition with the game's own card
// (title and call for votes) as the object it shows by default.
engine::GameObject* BuildShareController(engine::GameObject* parent);

}  // namespace quorvel
