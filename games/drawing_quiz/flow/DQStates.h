#pragma once
#include "frame/StateBase.h"

namespace drawing_quiz {

// The screens of the game after the resync. Each is a state of its own type, so that pushes
// and the resync move between them on the state machine.
// The owner sets genre and language; the others wait or read how to play.
class DQStateRuleSetting : public StateBase {};

// The start of the quiz, between the rules and the theme choice.
class DQStateStartQuiz : public StateBase {};

// Each player picks one of the three themes offered.
class DQStateThemeSelect : public StateBase {};

// Everyone draws their theme at once.
class DQStateDrawing : public StateBase {};

// The intro of a question.
class DQStateGameStart : public StateBase {};

// A drawing replayed while the others guess it.
class DQStateGameMain : public StateBase {};

// The answers of a question side by side.
class DQStateCompareAnswers : public StateBase {};

// The final ranking.
class DQStateGameResult : public StateBase {};

}  // namespace drawing_quiz
