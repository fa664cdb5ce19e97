/*
 * Drives a buzzer quiz over HTTP on behalf of the tests and works out the inputs they need.
 * Requests go out as a chosen player, and a record coming back from a push tells which candidate
 * indexes answer its current question. Tests normally start a game first, feed the returned record
 * to PicksFor, and then send presses and picks. Pushes queue up per member, so a test has to read
 * them in the order they were caused.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/GameSessionFixture.h"
#include "engine/text/Utf8.h"

namespace devserver::testing {

// A buzzer quiz session of players 0 to 2 (0 owns it) watched by player 3.
class BuzzerQuizServerFixture : public GameSessionFixture {
 protected:
  BuzzerQuizServerFixture() : GameSessionFixture("buzzer_quiz", 16) {}

  static nlohmann::json CreateBody(int count, int endScore, int genreId = 1, int genreType = 1) {
    return {{"buzzer_quiz",
             {{"number_of_questions", count},
              {"end_score", endScore},
              {"genre_id", genreId},
              {"genre_type", genreType}}}};
  }
  HttpResult Create(int count, int endScore, int genreId = 1, int genreType = 1) {
    return ClientFor(0).Post(base, CreateBody(count, endScore, genreId, genreType));
  }
  HttpResult Patch(int player, const std::string& path, const std::string& body = {}) {
    return ClientFor(player).Patch(base + "/" + path, body);
  }
  HttpResult Pick(int player, int progress, int index) {
    return Patch(player, "answer/" + std::to_string(progress),
                 R"({"buzzer_quiz":{"index":)" + std::to_string(index) + "}}");
  }

  // Candidate indexes that spell the current question's answer, and one that is wrong.
  struct Picks {
    std::vector<int> right;
    int wrong = -1;
  };
  Picks PicksFor(const nlohmann::json& record) const {
    int progress = record.value("quiz_progress", 0);
    // Progress counts from 1, so question 1 is at index 0. Call this only once a question is open:
    // with progress 0 there is no current question, and the index would wrap round to a huge
    // value.
    const auto& q = record["question_data"][static_cast<std::size_t>(progress - 1)];
    std::u32string answer = engine::text::DecodeUtf8(q["answer_text"].get<std::string>());
    std::u32string group = engine::text::DecodeUtf8(q["answer_group"].get<std::string>());
    Picks picks;
    // For the answer いぬ and the group ぬいね this gives right = {1, 0} and wrong = 2. A character
    // that occurs twice in the answer gets the same index twice.
    for (char32_t c : answer) picks.right.push_back(static_cast<int>(group.find(c)));
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (answer.find(group[i]) == std::u32string::npos) {
        picks.wrong = static_cast<int>(i);
        break;
      }
    }
    return picks;
  }

  // Creates a game and moves to its first question, reading every push of both steps.
  nlohmann::json StartGame(int count, int endScore, int genreId = 1, int genreType = 1) {
    EXPECT_EQ(Create(count, endScore, genreId, genreType).status, 200u);
    ExpectPushToAll("BuzzerQuizCreated");
    EXPECT_EQ(Patch(1, "next/0").status, 200u);
    return ExpectPushToAll("BuzzerQuizNext");
  }
};

}  // namespace devserver::testing
