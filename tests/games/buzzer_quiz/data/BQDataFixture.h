/*
 * Builds a hosted world holding one game-data manager and feeds that manager JSON fragments
 * wrapped the way it expects them.
 */
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/Json.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "support/HostedWorld.h"

namespace buzzer_quiz::testing {

// A player world with the resident game-data manager.
class BQDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* go = engine::GameObject::Create("BQGameDataManager");
    manager = go->AddComponent<BQGameDataManager>();
    hosted.Step();
  }

  // The caller passes only the inner record; the buzzer_quiz key is added here, and the result
  // tells whether the manager accepted the text.
  bool Merge(const nlohmann::json& record) {
    return manager->SetGameData(engine::json::Dump({{"buzzer_quiz", record}}));
  }

  static nlohmann::json Question(int id, const std::string& answer, const std::string& group) {
    return {{"id", id},
            {"question_text", "Q" + std::to_string(id)},
            {"answer_text", answer},
            {"answer_group", group}};
  }

  HostedWorld hosted;
  BQGameDataManager* manager = nullptr;
};

}  // namespace buzzer_quiz::testing
