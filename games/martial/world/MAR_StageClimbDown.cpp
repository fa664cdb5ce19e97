// The climb-down rule's endless stage: two walls that follow the own puppet down, and boards
// the master draws ahead of it, sent to every client as the stage's room event.
#include <algorithm>
#include <cmath>

#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_MatchController.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

// Resets the clock spacing, then puts up the walls and starts the chain of boards. The walls sit
// at x = -14 and 14 and are 10 units wide, so their inner faces are at -9 and 9. That 18-unit gap
// is the inner width AddClimbDownBoard counts on; change the two together. ClimbDownStep does
// nothing until climbDownWalls is set.
void MAR_Stage::SetUpClimbDown() {
  climbDownLastItemClockY = 0;
  climbDownItemClockMarginY = ClimbDownItemClockInitialMarginY;
  climbDownWalls = engine::GameObject::Create("ClimbDownWalls", content.Get());
  if (const Prefab* board = FindPrefab(MAR_StageObject::Board))
    for (int side : {-1, 1}) {
      MAR_StageObjectData wall{MAR_StageObject::Board, side * 1400, 0, 1000, 10000, 0, 100, 0};
      CreateStatic(*board, wall, climbDownWalls.Get());
    }
  AddClimbDownBoard();
}

// Draws one board below the last entry but does not build it. The board goes out as a room event,
// and the master, too, builds its own copy in CreateClimbDownBoard when the event comes back to
// it. Other clients leave at the first line, so the random draws happen in one place and everyone
// gets the same board.
void MAR_Stage::AddClimbDownBoard() {
  if (!MAR_Util::IsMasterClient()) return;
  float w = MAR_Util::RandomRange(5.0f, 10.0f);
  float r = MAR_Util::RandomRange(0.0f, 1.0f);
  float s = 0, y = static_cast<float>(ClimbDownFirstBoardY);
  // A clock picked up leaves a gap; the last entry still on the stage leads the chain.
  engine::GameObject* lastEntry = nullptr;
  for (auto it = climbDownObjectList.rbegin(); it != climbDownObjectList.rend() && !lastEntry; ++it)
    lastEntry = it->Get();
  if (!lastEntry) {
    // With no entry to follow, a random sign stands in for the last board's side, so the first
    // board can start on either one.
    s = r - 0.5f;
  } else {
    engine::Vec3 last = lastEntry->transform().Position();
    s = last.x;
    // Six to eight units below the last entry: after a board at -10 the next lies between -18 and
    // -16.
    y = last.y - ClimbDownBoardMarginY + MAR_Util::RandomRange(-1.0f, 1.0f);
    // With the starting values, 0 and 30, a clock is due once a board is drawn below -30. It hangs
    // two units above that board, with x from -8.5 to 8.5, so its centre stays between the walls.
    if (y < climbDownLastItemClockY - static_cast<float>(climbDownItemClockMarginY)) {
      float x = MAR_Util::RandomRange(0.0f, 17.0f) - 8.5f;
      const Prefab* clock = FindPrefab(MAR_StageObject::ItemClock);
      // The clock templates are drawn at scale 1.
      engine::GameObject* item = clock && util ? util->InstantiateObject(clock->name, content.Get(),
                                                                         {x, y + 2}, {int32_t(100)})
                                               : nullptr;
      if (item && !MAR_Util::IsPhoton())
        if (auto* so = item->GetComponent<MAR_StageObject>()) AddContent(so);
    }
  }
  const float inner = static_cast<float>(ClimbDownStageWidth) - 2;  // 18: between the walls
  const float m = static_cast<float>(ClimbDownStageWidth) / 3 - w;
  // A board wider than a third of the stage has m < 0: the draw runs from m up to 0.
  auto middle = [&] { return MAR_Util::RandomRange(std::min(0.0f, m), std::max(0.0f, m)) - m / 2; };
  float x = 0;
  // About seven times in ten the board goes to the wall opposite the last one, overlapping it by
  // 0.1 so that no slit is left. After a board on the right with w = 6, x = (6 - 18) / 2 - 0.1 =
  // -6.1, and the board spans -9.1 to -3.1. Otherwise it lies near the centre, at most |m| / 2 off
  // it.
  if (s < 0)
    x = MAR_Util::RandomRange(0.0f, 1.0f) > 0.3f ? (inner - w) / 2 + 0.1f : middle();
  else if (s > 0)
    x = MAR_Util::RandomRange(0.0f, 1.0f) > 0.3f ? (w - inner) / 2 - 0.1f : middle();
  else
    x = middle();
  // CreateClimbDownBoard reads these by index: kind, x, y and width, the last three in hundredths.
  std::vector<int32_t> payload{MAR_StageObject::Board, MAR_Util::ToHInt(x), MAR_Util::ToHInt(y),
                               MAR_Util::ToHInt(w)};
  if (MAR_MatchController* ui = MAR_MatchController::Instance())
    ui->RaiseEvent(CreateStageObjectEventCode, platform::RoomValue(std::move(payload)),
                   platform::ReceiverGroup::All);
}

// Builds a received board and, on the master, asks for the next one until the list holds
// ClimbDownBoardMax entries. The stage thus fills one event at a time. The board must be in the
// list before that call, because AddClimbDownBoard measures from the last entry.
void MAR_Stage::CreateClimbDownBoard(const std::vector<int32_t>& data) {
  if (data.size() < 4) return;
  const Prefab* prefab = FindPrefab(MAR_StageObject::Board);
  if (!prefab) return;
  MAR_StageObjectData d{MAR_StageObject::Board, data[1], data[2], data[3], 200, 0, 100, 0};
  engine::GameObject* board = CreateStatic(*prefab, d, content.Get());
  if (!board) return;
  climbDownObjectList.emplace_back(board);
  if (climbDownObjectList.size() < static_cast<size_t>(ClimbDownBoardMax)) AddClimbDownBoard();
}

void MAR_Stage::Update() { ClimbDownStep(); }

// Keeps the walls level with this client's own puppet and drops at most one list entry per call,
// from the front, where the oldest are. With the puppet at -32 the limit is -11, so a board at -10
// goes and the master draws a new one at the bottom. An entry whose object is already gone is
// erased without a replacement.
void MAR_Stage::ClimbDownStep() {
  if (!gameController || !gameController->myPuppet || !climbDownWalls || _freeze) return;
  float p = gameController->myPuppet->transform().Position().y;
  engine::Vec3 walls = climbDownWalls->transform().Position();
  climbDownWalls->transform().SetPosition({walls.x, p, walls.z});
  if (!climbDownObjectList.empty()) {
    engine::GameObject* first = climbDownObjectList.front().Get();
    if (!first) {
      climbDownObjectList.erase(climbDownObjectList.begin());
    } else if (first->transform().Position().y > p + ClimbDownRemoveAboveY) {
      RemoveStageObject(first);
      climbDownObjectList.erase(climbDownObjectList.begin());
      AddClimbDownBoard();
    }
  }
  if (!MAR_Util::IsMasterClient()) return;
  MAR_MatchController* ui = MAR_MatchController::Instance();
  MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr;
  int metres = static_cast<int>(std::floor(-p));
  // The meter only grows, and the room properties are saved only when a new whole metre is
  // reached, not on each frame. A puppet at y = -12.7 counts as 12.
  if (table && metres > table->Meter()) {
    table->SetMeter(metres);
    table->Save();
  }
}

}  // namespace martial
