/*
 * Holds the table of games and answers lookups by application id or by name with pointers into it.
 * One function owns the table, so lookups, additions and scene registration all work on the same
 * rows. RegisterScenes handles the rows present at the time of the call, so a row added afterwards
 * is not part of that pass.
 */
#include "games/catalogue/GameCatalogue.h"

#include <string>

#include "frame/scenes/MySceneManager.h"
#include "games/buzzer_quiz/BQUnattendedPlay.h"
#include "games/buzzer_quiz/BuzzerQuizScenes.h"
#include "games/drawing_quiz/DQUnattendedPlay.h"
#include "games/drawing_quiz/DrawingQuizScenes.h"
#include "games/loomlet/LMUnattendedPlay.h"
#include "games/loomlet/LoomletScenes.h"
#include "games/martial/flow/MartialScenes.h"
#include "games/memory_game/MGUnattendedPlay.h"
#include "games/memory_game/MemoryGameScenes.h"
#include "games/quorvel/QVUnattendedPlay.h"
#include "games/quorvel/QuorvelScenes.h"
#include "games/roulette/RLTUnattendedPlay.h"
#include "games/roulette/RouletteScenes.h"
#include "games/speed/SPDUnattendedPlay.h"
#include "games/speed/SpeedScenes.h"
#include "games/tank_coop/TankCoopScenes.h"
#include "games/whiteboard/WhiteboardScenes.h"
#include "games/work_timer/WTUnattendedPlay.h"
#include "games/work_timer/WorkTimerScenes.h"
#include "games/zorbek/ZBKUnattendedPlay.h"
#include "games/zorbek/ZorbekScenes.h"

namespace common {

namespace {
using A = Constants::ApplicationID;

// The rows are built on the first call, so the table can be used whatever order other files'
// statics are initialised in. It is a deque because push_back leaves references to existing
// elements valid: a pointer returned by Find still holds after a later Add.
std::deque<GameRow>& Table() {
  static std::deque<GameRow> rows = {
      {A::BuzzerQuiz, "buzzer_quiz", SceneType::BuzzerQuiz, "BuzzerQuizScene",
       &buzzer_quiz::RegisterScenes, &buzzer_quiz::PlayUnattended, &buzzer_quiz::Progress},
      {A::DrawingQuiz, "drawing_quiz", SceneType::DrawingQuiz, "DrawingQuizScene",
       &drawing_quiz::RegisterScenes, &drawing_quiz::PlayUnattended, &drawing_quiz::Progress},
      {A::MemoryGame, "memory_game", SceneType::MemoryGame, "MemoryGameScene",
       &memorygame::RegisterScenes, &memorygame::PlayUnattended, &memorygame::Progress},
      {A::Quorvel, "quorvel", SceneType::Quorvel, "QuorvelScene", &quorvel::RegisterScenes,
       &quorvel::PlayUnattended, &quorvel::Progress},
      {A::Roulette, "roulette", SceneType::Roulette, "RouletteScene", &roulette::RegisterScenes,
       &roulette::PlayUnattended, nullptr},
      {A::Speed, "speed", SceneType::Speed, "SpeedScene", &speed::RegisterScenes,
       &speed::PlayUnattended, &speed::Progress},
      {A::WhiteBoard, "whiteboard", SceneType::Whiteboard, "WhiteboardScene",
       &whiteboard::RegisterScenes, nullptr, nullptr},
      {A::LoomLet, "loomlet", SceneType::Game, "GameScene", &loomlet::RegisterScenes,
       &loomlet::PlayUnattended, &loomlet::Progress},
      {A::WorkTimer, "work_timer", SceneType::WorkTimer, "WorkTimerScene",
       &work_timer::RegisterScenes, &work_timer::PlayUnattended, nullptr},
      {A::Martial, "martial", SceneType::Martial, "MartialScene", &martial::RegisterScenes,
       nullptr, nullptr},
      {A::Zorbek, "zorbek", SceneType::Zorbek, "ZorbekScene", &zorbek::RegisterScenes,
       &zorbek::PlayUnattended, &zorbek::Progress},
      // The tank prototype, under a development id and scene entry of ours.
      {A::TankCoopDev, "tank", SceneType::TankCoopDev, "TankCoopScene", &tank_coop::RegisterScenes,
       &tank_coop::PlayUnattended, nullptr},
  };
  return rows;
}
}  // namespace

const std::deque<GameRow>& GameCatalogue::Rows() { return Table(); }

// A linear search that gives null for an unlisted id, so callers must check the result.
const GameRow* GameCatalogue::Find(Constants::ApplicationID appId) {
  for (const GameRow& row : Table())
    if (row.appId == appId) return &row;
  return nullptr;
}

// The match is exact and case-sensitive: "buzzer_quiz" finds its row, "BuzzerQuiz" gives null.
const GameRow* GameCatalogue::Find(std::string_view name) {
  for (const GameRow& row : Table())
    if (row.name == name) return &row;
  return nullptr;
}

// Only the id is compared. A new id with a name already listed is still appended, and Find by name
// goes on returning the earlier row. The row keeps views of its strings, so their characters must
// outlive the table.
void GameCatalogue::Add(const GameRow& row) {
  if (!Find(row.appId)) Table().push_back(row);
}

void GameCatalogue::RegisterScenes() {
  for (const GameRow& row : Table()) {
    // A callback run here must not call Add, because push_back invalidates the deque iterators
    // this loop runs on.
    if (row.registerScenes) row.registerScenes();
    // A row lacking a first scene or a scene name still has its callback run, but gets no entry in
    // the scene table.
    if (row.firstScene != SceneType::None && !row.sceneName.empty())
      MySceneManager::AddSceneRow(row.firstScene, std::string(row.sceneName));
  }
}

}  // namespace common
