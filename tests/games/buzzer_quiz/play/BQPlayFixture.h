/*
 * Sets up one player's world for tests of the question rounds and gives them steps to drive it.
 * SetUp connects the player through a fake HTTP client, registers three session users, builds the
 * managers and states, and loads the master. Tests then make a record with Game, Claimed or Judged
 * and bring it in with Merge, Push or StartQuestion. Merge only stores the record, while Push also
 * calls the question state's handler for it. Results are read from the view, the recorded requests
 * and the captured log lines.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"
#include "frame/data/MasterDataManager.h"
#include "frame/states/StateManager.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"
#include "games/buzzer_quiz/play/BQGameMainView.h"
#include "games/buzzer_quiz/play/BQPlayerIconManager.h"
#include "games/buzzer_quiz/play/BQStateGameMain.h"
#include "games/buzzer_quiz/play/PlayStates.h"
#include "platform/net/FakeHttpClient.h"
#include "support/ServerTestPlayer.h"
#include "ui/dialog/DialogTemplates.h"
#include "ui/text/TranslationManager.h"

namespace buzzer_quiz::testing {

// One player of the rounds on a manual clock: the resident managers, the rounds' states under a
// state machine, and a fake HTTP client that records every request and answers 200 "{}" unless
// a test says otherwise. Pushes are merged and handed on as the scene root does.
class BQPlayFixture : public ::testing::Test {
 protected:
  // The session's own user, who is also the owner. All three ids appear in the record's player
  // list, so they must stay distinct and differ from 0, which stands for nobody answering.
  static constexpr int32_t Self = 1;
  static constexpr int32_t Other = 2;
  static constexpr int32_t Third = 3;

  void SetUp() override {
    engine::World::Scope scope(player.world);
    // Events reads the captured log lines, so logging is switched on here while its console output
    // is switched off.
    engine::Log::SetEnabled(true);
    engine::Log::SetConsole(false);
    http = player.UseFakeHttp();
    http->SetResponder(
        [this](const platform::HttpRequest& r) -> std::optional<platform::HttpResult> {
          // Both flags are read at each request, so a test can change them midway. While
          // holdRequests is set the responder gives no reply at all, unlike an error status, which
          // is still an answer.
          if (holdRequests) return std::nullopt;
          return platform::FakeHttpClient::Reply(replyStatus, "{}");
        });
    player.Connect("http://127.0.0.1:9", "token", "device", 1, 2, 3);
    common::UserDataManager::SetUserID(Self);
    common::UserDataManager::SetIsOwner(true);
    common::UserDataManager::SetOwnerUserID(Self);
    for (int32_t id : {Self, Other, Third}) {
      common::UserDataManager::SessionUser user;
      user.is_player = true;
      user.is_owner = id == Self;
      user.user.id = id;
      user.user.name = id == Self ? "Aoi" : id == Other ? "Ben" : "Chika";
      player.users->AddUsersData(user);
    }
    {
      engine::World::BuildScope build(player.world);
      auto* managers = engine::GameObject::Create("GameManagers");
      managers->AddComponent<common::MasterDataManager>();
      data = managers->AddComponent<BQGameDataManager>();
      auto* translation = managers->AddComponent<common::TranslationManager>();
      translation->_translationMaster = common::TranslationMaster::Load();
      states = managers->AddComponent<StateManager>();
      common::ui::dialog::DialogTemplates::Register();
      common::ui::dialog::DialogTemplates::BuildDialogManager(managers);
      stateRoot = engine::GameObject::Create("StateRoot");
      AddPlayStates(stateRoot);
    }
    RegisterPlayTemplates();
    // The players' own language, which also shows that the labels draw Japanese.
    common::TranslationManager::Instance()->Init(true, SystemLanguage::Japanese);
    // Gives ten seconds to buzz and five to answer, and is done before the states are initialised.
    // A test that needs other limits can call SetMaster again.
    SetMaster(10, 5);
    states->InitState(stateRoot);
    main = stateRoot->GetComponentInChildren<BQStateGameMain>(true);
    icons = BQPlayerIconManager::Instance();
    player.Frame();
  }

  void SetMaster(int quizLimitTime, int answerTime) {
    engine::World::Scope scope(player.world);
    // The extra braces around the genre make genre_data a list with one object; without them it
    // would be a single object.
    nlohmann::json master = {{"quiz_limit_time", quizLimitTime},
                             {"answer_time", answerTime},
                             {"number_of_questions", {10, 20}},
                             {"end_scores", {4, 6}},
                             {"genre_data", {{{"id", 1}, {"title", "Science"}}}}};
    BQMasterManager::Instance()->SetData(engine::json::Dump({{"buzzer_quiz_master", master}}));
  }

  static nlohmann::json Question(int id, const std::string& text, const std::string& answer,
                                 const std::string& group) {
    return {{"id", id}, {"question_text", text}, {"answer_text", answer}, {"answer_group", group}};
  }

  // A game of two questions with the answer "ABC" among twelve candidates, three players.
  static nlohmann::json Game() {
    // Question numbers count from one: quiz_progress 1 is the ABC question and 2 is the year.
    // Every call returns a fresh record, so a test may change its copy freely.
    return {{"number_of_questions", 2},
            {"genre_id", 1},
            {"genre_type", 1},
            {"end_score", 4},
            {"question_data",
             {Question(11, "What are the first three letters?", "ABC", "ABCDEFXYZ123"),
              Question(12, "Year?", "2024", "0123456789")}},
            {"quiz_progress", 1},
            {"answer_user_id", 0},
            {"answer_char_indexes", nlohmann::json::array()},
            {"answer_status", 0},
            {"player_data",
             {{{"user_id", Self}, {"point", 0}, {"can_answer", true}},
              {{"user_id", Other}, {"point", 0}, {"can_answer", true}},
              {{"user_id", Third}, {"point", 0}, {"can_answer", true}}}},
            {"is_finished", false},
            {"user_ids", {Self, Other, Third}}};
  }

  // The record once `answerer` holds the right to answer.
  static nlohmann::json Claimed(int32_t answerer) {
    nlohmann::json r = Game();
    r["answer_user_id"] = answerer;
    r["answer_status"] = 1;
    return r;
  }

  // The record after the picks judged so far, the last one with `status`; the players named
  // may not answer any more.
  static nlohmann::json Judged(int32_t answerer, std::vector<int> picks, int status,
                               std::vector<int32_t> cannotAnswer = {}) {
    // Picks is the whole list of candidate indexes chosen so far, not just the newest. For
    // example, picks {0, 5} with Other in cannotAnswer gives a record with two picks in which only
    // Other has lost the right to answer.
    nlohmann::json r = Claimed(answerer);
    r["answer_char_indexes"] = picks;
    r["answer_status"] = status;
    // The loop takes each player by reference, so the change lands in r itself. An id that is not
    // in the record matches nobody and is ignored.
    for (auto& p : r["player_data"])
      for (int32_t id : cannotAnswer)
        if (p["user_id"] == id) p["can_answer"] = false;
    return r;
  }

  void Merge(const nlohmann::json& record) {
    engine::World::Scope scope(player.world);
    data->SetGameData(engine::json::Dump({{"buzzer_quiz", record}}));
  }

  // Merges a push and hands it to the question state as the scene root does.
  void Push(Constants::NetworkDataType type, const nlohmann::json& record) {
    engine::World::Scope scope(player.world);
    // Merging comes first, because the handlers are given the live record, and the merge is also
    // what leaves the earlier one available as PreGameData.
    Merge(record);
    const BQGameData& live = data->GameData();
    using T = Constants::NetworkDataType;
    switch (type) {
      case T::PressBuzzer:
        main->PressBuzzer(live);
        break;
      case T::Answer:
        main->Answer(live);
        // The icons compare the record before the push with the one after it. With no earlier
        // record there is nothing to compare, so they are left out.
        if (data->PreGameData()) icons->Answer(*data->PreGameData(), live);
        break;
      case T::AnswerTimeUp:
        main->AnswerTimeUp(live);
        break;
      case T::BuzzerTimeUp:
        main->BuzzerTimeUp(live);
        break;
      // Other push types are merged but reach no handler.
      default:
        break;
    }
  }

  template <class T>
  void Enter() {
    engine::World::Scope scope(player.world);
    states->ChangeState<T>();
    // Being the current state is not enough: the state manager must also have finished its change,
    // or the test would act in the middle of a transition.
    player.RunUntil([&] { return states->GetCurrentState<T>() != nullptr && !states->IsBusy(); },
                    50);
  }

  // Merges the game and enters the question state.
  void StartQuestion(nlohmann::json record = Game()) {
    // The game must be in place before the state is entered. A failed assertion below returns only
    // from this helper, so the calling test carries on unless it checks for the failure.
    Merge(record);
    Enter<BQStateGameMain>();
    ASSERT_NE(View(), nullptr);
  }

  BQGameMainView* View() const { return main->GameMainView(); }

  // Advances in steps of a sixtieth of a second, so 1.9 s is about 114 frames and the moments
  // between are played through. player.Frame(1.9) would take the same time in one jump.
  void Run(double seconds, double dt = 1.0 / 60) { player.Advance(seconds, dt); }

  // Matches any part of the URL, whatever the method, and returns copies in the order of the
  // client's list.
  std::vector<platform::HttpRequest> Requests(const std::string& part) const {
    std::vector<platform::HttpRequest> out;
    for (const auto& r : http->Requests())
      if (r.url.find(part) != std::string::npos) out.push_back(r);
    return out;
  }

  // The lines logged for an analytics event name, in order.
  std::vector<std::string> Events(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& line : log.lines)
      if (line.find("[FireBaseEvent] eventName:" + name + " ") == 0) out.push_back(line);
    return out;
  }

  // Returns the path of the saved picture, or an empty string when no renderer is available or
  // saving fails. Without the output variable the picture goes to the current directory.
  std::string Screenshot(const std::string& file, int width = 540, int height = 960) {
    engine::World::Scope scope(player.world);
    engine::render::HeadlessRenderer renderer(width, height);
    if (!renderer.Ok()) return {};
    // The first picture gives the world its screen size; a frame without time lays it out.
    renderer.Render(player.world);
    player.Frame(0);
    renderer.Render(player.world);
    const char* dir = std::getenv("KESTRONA_TEST_OUTPUT");
    std::string path = std::string(dir ? dir : ".") + "/" + file;
    return renderer.SaveScreenshot(path) ? path : std::string();
  }

  // Declared first and so destroyed last, after the other members. The raw pointers below refer to
  // objects in this player's world and own nothing.
  servertest::ServerTestPlayer player{"bq-play"};
  servertest::LogCapture log;
  std::shared_ptr<platform::FakeHttpClient> http;
  int replyStatus = 200;
  bool holdRequests = false;
  BQGameDataManager* data = nullptr;
  StateManager* states = nullptr;
  engine::GameObject* stateRoot = nullptr;
  BQStateGameMain* main = nullptr;
  BQPlayerIconManager* icons = nullptr;
};

}  // namespace buzzer_quiz::testing
