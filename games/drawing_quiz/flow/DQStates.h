#pragma once
// The screens of the game after the resync, in play order. Each is a state of its own type, so
// that pushes and the resync move between them on the state machine.
#include "games/drawing_quiz/flow/DQStateDrawing.h"
#include "games/drawing_quiz/flow/DQStateRuleSetting.h"
#include "games/drawing_quiz/flow/DQStateThemeSelect.h"
#include "games/drawing_quiz/play/DQStateCompareAnswers.h"
#include "games/drawing_quiz/play/DQStateGameMain.h"
#include "games/drawing_quiz/play/DQStateGameResult.h"
#include "games/drawing_quiz/play/DQStateGameStart.h"
