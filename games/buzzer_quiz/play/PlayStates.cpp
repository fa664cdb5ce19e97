#include "games/buzzer_quiz/play/PlayStates.h"

namespace buzzer_quiz {

void AddPlayStates(engine::GameObject* stateRoot) { (void)stateRoot; }

void RegisterPlayTemplates() {}

}  // namespace buzzer_quiz
