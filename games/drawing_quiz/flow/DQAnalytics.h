#pragma once
#include <string>
#include <utility>
#include <vector>

namespace drawing_quiz {

// The game's analytics: each pair goes out as its own "drawingQuiz_view" event, in order.
void SendViewLog(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace drawing_quiz
