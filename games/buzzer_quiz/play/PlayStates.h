#pragma once

#include "engine/GameObject.h"

namespace buzzer_quiz {

// Builds the states of the question rounds, start, standby and result under the scene's state
// root; the scene builder calls it after adding the loading and rule-setting states.
void AddPlayStates(engine::GameObject* stateRoot);

// Registers the builders of the rounds' view templates by name.
void RegisterPlayTemplates();

}  // namespace buzzer_quiz
