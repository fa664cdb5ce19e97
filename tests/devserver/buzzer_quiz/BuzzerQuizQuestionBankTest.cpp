/*
 * Checks the question bank from two sides. The built-in bank must hold enough questions whose
 * answers can be spelled from their candidate characters, and a small JSON bank shows which
 * entries are dropped on load and how Capacity and Pick count what is left. Text is compared by
 * code point, because one kana takes three bytes in UTF-8 and a byte search could match across
 * characters.
 */
#include <gtest/gtest.h>

#include <random>

#include "devtools/server/buzzer_quiz/BuzzerQuizQuestionBank.h"
#include "devtools/server/buzzer_quiz/CodePoints.h"

namespace devserver::buzzer_quiz {
namespace {

bool IsAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

TEST(BuzzerQuizQuestionBank, ShipsThirtyPlayableQuestionsInJapaneseAndEnglish) {
  const auto& bank = BuzzerQuizQuestionBank::BuiltIn();
  ASSERT_GE(bank.Questions().size(), 30u);
  int english = 0, japanese = 0;
  for (const auto& q : bank.Questions()) {
    std::u32string answer = CodePoints(q.answerText);
    std::u32string group = CodePoints(q.answerGroup);
    ASSERT_FALSE(answer.empty()) << q.id;
    for (char32_t c : answer) EXPECT_NE(group.find(c), std::u32string::npos) << q.id;
    (IsAscii(q.questionText) ? english : japanese)++;
  }
  EXPECT_GE(english, 10);
  EXPECT_GE(japanese, 10);
}

TEST(BuzzerQuizQuestionBank, CountsCharactersInCodePointsAndDropsUnplayableQuestions) {
  EXPECT_EQ(CodePoints("ねこA").size(), 3u);
  EXPECT_EQ(CodePoints("\xff\xe3\x81").size(), 3u) << "each malformed byte reads as U+FFFD";
  // Question 2 is dropped because こ is not in its group, and question 3 because its answer is
  // empty, so 1 and 4 stay. Set 5 also names the unknown 77, which leaves it question 1 alone.
  BuzzerQuizQuestionBank bank(R"({
    "genres": [{"id": 1, "title": "G"}],
    "user_quizzes": [{"id": 5, "title": "S", "question_ids": [1, 2, 3, 77]}],
    "questions": [
      {"id": 1, "genre_id": 1, "question_text": "q", "answer_text": "いぬ", "answer_group": "ぬいね"},
      {"id": 2, "genre_id": 1, "question_text": "q", "answer_text": "ねこ", "answer_group": "ねい"},
      {"id": 3, "genre_id": 1, "question_text": "q", "answer_text": "", "answer_group": "a"},
      {"id": 4, "genre_id": 2, "question_text": "q", "answer_text": "A", "answer_group": "AB"}]})");
  ASSERT_EQ(bank.Questions().size(), 2u);
  EXPECT_EQ(bank.Capacity(2, 5), 1) << "only known, playable questions count";
  // Genre 1 owns just question 1; question 4 of genre 2 fills it up to 2. An unknown genre gets no
  // such filling and stays at 0.
  EXPECT_EQ(bank.Capacity(1, 1), 2) << "a genre fills up from the rest";
  EXPECT_EQ(bank.Capacity(1, 9), 0);
  std::mt19937 random(1);
  auto picked = bank.Pick(1, 1, 2, random);
  ASSERT_TRUE(picked);
  EXPECT_EQ((*picked)[0]["id"], 1) << "the genre's own questions come first";
  // A set is not filled up: asking for two questions from a set that can give one yields no pick
  // at all.
  EXPECT_FALSE(bank.Pick(2, 5, 2, random));
  EXPECT_TRUE(BuzzerQuizQuestionBank("not json").Questions().empty());
}

}  // namespace
}  // namespace devserver::buzzer_quiz
