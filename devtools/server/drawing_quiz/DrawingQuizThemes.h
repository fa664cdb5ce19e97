#pragma once
#include <string>
#include <vector>

namespace devserver::drawing_quiz {

// One drawable theme: its title in hiragana and in capitals A to Z, both typable on the
// client's kana and English keyboards.
struct DrawingQuizTheme {
  int id = 0;
  std::string ja;
  std::string en;
};

struct DrawingQuizGenre {
  int id = 0;
  std::string ja;
  std::string en;
  std::vector<DrawingQuizTheme> themes;
};

// The built-in genres, ids 1 to 6.
const std::vector<DrawingQuizGenre>& DrawingQuizGenres();
const DrawingQuizGenre* FindDrawingQuizGenre(int id);

}  // namespace devserver::drawing_quiz
