#pragma once
#include <string>
#include <utility>
#include <vector>

namespace drawing_quiz {

// Whether this app watches the game as an observer.
bool IsObserver();

// The game's analytics: each pair goes out as its own "drawingQuiz_view" event, in order.
void SendViewLog(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace drawing_quiz
