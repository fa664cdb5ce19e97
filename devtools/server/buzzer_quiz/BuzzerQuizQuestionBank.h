#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace devserver::buzzer_quiz {

// The questions the local server plays, with the genres and user-made sets they belong to and
// the master record the clients read. Questions whose answer is empty or uses a character
// that is not among its candidates are dropped when the bank is read.
class BuzzerQuizQuestionBank {
 public:
  static constexpr int kGenreTypeDefault = 1;
  static constexpr int kGenreTypeUserQuizzes = 2;

  struct Question {
    int id = 0;
    int genreId = 0;
    std::string questionText;
    std::string answerText;
    std::string answerGroup;
  };
  struct Set {
    int id = 0;
    std::string title;
    std::vector<int> questionIds;
  };

  // Reads a bank in the built-in format; a text that is not one gives an empty bank.
  explicit BuzzerQuizQuestionBank(std::string_view json);
  static const BuzzerQuizQuestionBank& BuiltIn();

  const std::vector<Question>& Questions() const { return _questions; }
  bool HasGenre(int id) const;
  const Set* FindSet(int id) const;
  // How many questions a source can give: the whole bank for a genre (its own questions come
  // first, then others fill up), the set's questions for a user-made set; 0 for an unknown one.
  int Capacity(int genreType, int genreId) const;
  // `count` questions of the source in a shuffled order, as the record's question_data; none
  // when the source cannot give that many.
  std::optional<nlohmann::json> Pick(int genreType, int genreId, int count,
                                     std::mt19937& random) const;
  // {"buzzer_quiz_master": ...}: defaults, time limits, choices in ascending order, sources.
  nlohmann::json Master() const;
  // The seconds a player has for each character, as the master record tells the clients.
  static constexpr int kAnswerTimeSeconds = 10;

  static nlohmann::json QuestionJson(const Question& q);

 private:
  std::vector<Question> _questions;
  std::vector<std::pair<int, std::string>> _genres;
  std::vector<Set> _sets;
};

// The bank compiled into the server.
std::string_view BuiltInBankJson();

}  // namespace devserver::buzzer_quiz
