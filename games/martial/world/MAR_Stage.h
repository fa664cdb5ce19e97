#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "games/martial/core/MAR_TableData.h"
#include "games/martial/world/MAR_StageObjectData.h"
#include "platform/realtime/RoomValue.h"

namespace martial {

class MAR_GameController;
class MAR_ObjectBehavior;
class MAR_StageObject;
class MAR_Util;

// The stage of a round: builds its layout (static pieces on every client, networked props and
// items on the master), keeps its start, respawn and warp records, fills the random places,
// creates the puppets, respawns objects, freezes the world, and runs the climb-down boards.
class MAR_Stage : public engine::Behaviour {
 public:
  static constexpr int ClimbDownStageWidth = 20;
  static constexpr int ClimbDownFirstBoardY = -10;
  static constexpr int ClimbDownBoardMax = 6;
  static constexpr int ClimbDownBoardMarginY = 7;
  static constexpr int ClimbDownItemClockInitialMarginY = 30;
  static constexpr int ClimbDownItemClockIncrementalMarginY = 2;
  // A board leaves the climb-down stage this far above the own puppet.
  static constexpr float ClimbDownRemoveAboveY = 21;
  // The room event that carries a climb-down board to every client.
  static constexpr uint8_t CreateStageObjectEventCode = 50;

  // The template of a kind: its name in the content, and whether it is a networked object
  // (created by the master as a room object) or a static piece every client builds.
  struct Prefab {
    int objectId = 0;
    std::string name;
    bool networked = false;
  };

  // The stage table's text (a JSON array of rows); read at Init or at the first build.
  std::string stageDataJson;
  MAR_StageDataList stageDataList;
  engine::Ref<engine::GameObject> staticPrefabBox;
  engine::Ref<engine::GameObject> content;
  // One template per kind; the first entry of a kind wins.
  std::vector<Prefab> stageObjectPrefabList = DefaultPrefabs();
  engine::Ref<MAR_GameController> gameController;
  engine::Ref<MAR_Util> util;
  std::vector<MAR_StageObjectData> puppetSODList, respawnSODList, warpSODList;
  engine::Ref<engine::GameObject> climbDownWalls;
  // Climb-down boards and clocks, oldest first.
  std::vector<engine::Ref<engine::GameObject>> climbDownObjectList;
  float climbDownLastItemClockY = 0;
  int climbDownItemClockMarginY = ClimbDownItemClockInitialMarginY;
  engine::Ref<MAR_StageObject> tutorialStageObject;

  // The kinds' templates by their names in the content ("MAR_Board", "MAR_PropBomb", ...).
  static std::vector<Prefab> DefaultPrefabs();
  const Prefab* FindPrefab(int objectId) const;

  void Init(MAR_GameController* controller, MAR_Util* facade);
  // Builds the rule's stage; an unknown stage builds nothing.
  void Reset(const MAR_RuleData& rule);
  // Takes every piece and object down, inactive ones too.
  void Clear();
  // The master creates a role's puppet at start record posIdx (record 0 past the list).
  void InstantiatePuppet(uint8_t roleIdx, uint8_t posIdx);
  // The receiver of the stage's room event: a climb-down board; anything else is ignored.
  void CreateStageObject(const platform::RoomValue& data);

  bool Freeze() const { return _freeze; }
  // Every active networked object under content turns kinematic (true) or dynamic.
  void SetFreeze(bool freeze);

  // A networked object created on this client joins content (and the climb-down list).
  void AddContent(MAR_StageObject* object);
  // The first active big star of the stage, or none.
  engine::GameObject* GetStarLTransform() const;
  void AddTutorialOn();
  void SetTutorialActive(bool on);
  void IncreaseClimeDownItemClockMarginY();

  // A random point of a respawn area of group param (group 0 when it has none, else (0, 0)).
  engine::Vec2 GetRespawnPosition(int param);
  // The owner switches the object off, moves it to a respawn point over duration and, unless
  // the stage is frozen by then, switches it on again. Other clients do nothing.
  void Respawn(MAR_ObjectBehavior* behavior, int param, bool warp, float duration);

  // The master's next climb-down board, sent to every client as the stage's room event.
  void AddClimbDownBoard();
  void CreateClimbDownBoard(const std::vector<int32_t>& data);

 protected:
  void Update() override;

 private:
  void ReadStageTable();
  engine::GameObject* CreateObject(const MAR_StageObjectData& data, bool random);
  engine::GameObject* CreateStatic(const Prefab& prefab, const MAR_StageObjectData& data,
                                   engine::GameObject* parent);
  void RemoveStageObject(engine::GameObject* object);
  void SetUpClimbDown();
  void ClimbDownStep();
  void CompleteRespawn(MAR_ObjectBehavior* behavior);
  int RoleCount() const;

  bool _freeze = false;
  bool _stageDataRead = false;
};

}  // namespace martial
