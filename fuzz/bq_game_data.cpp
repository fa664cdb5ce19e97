// The buzzer quiz's record and master readers with any text from the server, and every query
// that reads the server's indexes (question number, picks, ranks) after the merge.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "games/buzzer_quiz/data/BQGameDataManager.h"
#include "games/buzzer_quiz/data/BQMasterManager.h"

namespace {

// Runs one input through a game-data manager and a master manager that share one harness. The
// harness is built on the first run and never deleted, so what an input leaves in either manager
// is still there for the next. Each run loads the text, queries the resulting record, then offers
// the same text to the master.
struct Harness {
  engine::ManualClock clock;
  engine::World world{clock, "fuzz"};
  buzzer_quiz::BQGameDataManager* manager = nullptr;
  buzzer_quiz::BQMasterManager master;

  Harness() {
    engine::World::Scope scope(world);
    engine::Log::SetEnabled(false);
    manager = engine::GameObject::Create("BQGameDataManager")
                  ->AddComponent<buzzer_quiz::BQGameDataManager>();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness* harness = new Harness();
  // The constructor's own scope ended when it returned, so every run makes the world current again
  // before it touches the manager.
  engine::World::Scope scope(harness->world);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto* m = harness->manager;
  m->SetGameData(text);
  const auto& record = m->GameData();
  (void)m->CurrentQuestion();
  (void)record.AnswerChars();
  (void)m->IsNoCorrectAnswer();
  (void)m->AnswererIsSelf();
  // Exclusions are taken only from a record whose answer was wrong; the Init call further down
  // runs for every input.
  if (record.answer_status == buzzer_quiz::Constants::AnswerStatus::IncorrectAnswer) {
    m->SetExclusionAnswerCharIndexes(record);
  }
  (void)buzzer_quiz::BQGameDataManager::GetRanking(record, true);
  (void)buzzer_quiz::BQGameDataManager::ClearAt2QuestionPlayers(record);
  (void)m->GetAnswerCharIndex(text.substr(0, 4));
  m->InitExclutionAnswerCharaIndexes();
  // The master is queried only when SetData accepts the text, and then with its own default
  // values.
  if (harness->master.SetData(text)) {
    const auto* master = harness->master.MasterData();
    (void)master->OfferedEndScores(master->default_number_of_question);
    (void)master->OfferedNumberOfQuestions(buzzer_quiz::Constants::GenreType::UserQuizzes,
                                           master->default_genre_id);
  }
  return 0;
}
