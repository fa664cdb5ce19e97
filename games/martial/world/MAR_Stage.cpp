/*
 * Builds and tears down a match's playing field from a compressed layout. Init stores the
 * controller and util and prepares the content node; Reset decodes the layout and sorts its
 * entries into spawn lists, pieces to create at once and placeholders for random objects. Pieces
 * that are not networked are created on each client, networked ones by the master alone. Respawn
 * later uses the areas Reset collected to bring objects back. What sits under the content node is
 * handled together: Clear removes it and SetFreeze halts it.
 */
#include "games/martial/world/MAR_Stage.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Tween.h"
#include "frame/content/AssetManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Tables.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_MatchController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_StageObject.h"

namespace martial {

using SO = MAR_StageObject;

// The flag tells networked pieces, which the master creates for the room, from pieces each client
// builds itself. Respawn and Random have no entry, since they mark places rather than objects.
std::vector<MAR_Stage::Prefab> MAR_Stage::DefaultPrefabs() {
  return {{SO::Puppet, "MAR_Puppet", true},       {SO::ItemStar, "MAR_ItemStar", true},
          {SO::ItemStarL, "MAR_ItemStarL", true}, {SO::ItemClock, "MAR_ItemClock", true},
          {SO::PropBox, "MAR_PropBox", true},     {SO::PropBarrel, "MAR_PropBarrel", true},
          {SO::PropBomb, "MAR_PropBomb", true},   {SO::PropSpikeBall, "MAR_PropSpikeBall", true},
          {SO::Tutorial, "MAR_Tutorial", false},  {SO::FieldArea, "MAR_FieldArea", false},
          {SO::Warp, "MAR_Warp", false},          {SO::WarpZone, "MAR_WarpZone", false},
          {SO::Board, "MAR_Board", false},        {SO::Capsule, "MAR_Capsule", false},
          {SO::Spike, "MAR_Spike", false},        {SO::Arrow, "MAR_Arrow", false}};
}

// The pointer leads into stageObjectPrefabList and holds until that list changes. An unknown id
// gives null, which makes CreateObject skip the piece.
const MAR_Stage::Prefab* MAR_Stage::FindPrefab(int objectId) const {
  for (const auto& p : stageObjectPrefabList)
    if (p.objectId == objectId) return &p;
  return nullptr;
}

void MAR_Stage::Init(MAR_GameController* controller, MAR_Util* facade) {
  gameController = controller;
  util = facade;
  ReadStageTable();
  if (staticPrefabBox) staticPrefabBox->SetActive(false);
  if (!content) content = engine::GameObject::Create("Content", gameObject());
  puppetSODList.clear();
  respawnSODList.clear();
  warpSODList.clear();
  climbDownObjectList.clear();
  Clear();
}

void MAR_Stage::ReadStageTable() {
  // The loading hands the table over (`stageDataJson`); without it the stage builds nothing.
  if (_stageDataRead) return;
  if (!stageDataJson.empty()) stageDataList = MAR_Tables::LoadStages(stageDataJson);
  // Set only once a table has come in, so the call in Reset can still pick up JSON that was absent
  // during Init.
  _stageDataRead = !stageDataList.list.empty();
}

int MAR_Stage::RoleCount() const {
  return gameController ? static_cast<int>(gameController->roleList.size()) : 0;
}

// Adds to the spawn lists without emptying them, so Clear has to run before a second build. A
// missing or undecodable layout ends the build with nothing created.
void MAR_Stage::Reset(const MAR_RuleData& rule) {
  ReadStageTable();
  std::string layout = MAR_Tables::StageLayout(stageDataList, rule.stageId);
  if (layout.empty()) return;
  std::optional<std::string> text = MAR_Util::Decompress(layout);
  if (!text) return;
  const int roles = RoleCount();
  std::vector<MAR_StageObjectData> placeholders;
  for (const MAR_StageObjectData& d : MAR_StageObjectData::ParseList(*text)) {
    switch (d.objectId) {
      case SO::Puppet:
        // A puppet's param is the role count the position is meant for: with three roles, those
        // marked 3 are kept.
        if (d.param == roles) puppetSODList.push_back(d);
        break;
      case SO::Respawn:
        respawnSODList.push_back(d);
        break;
      case SO::Random:
        placeholders.push_back(d);
        break;
      case SO::Warp:
        warpSODList.push_back(d);
        CreateObject(d, false);
        break;
      default:
        CreateObject(d, false);
    }
  }
  // Every warp gets a marker; each group but 0 one exit marker, at its first respawn area.
  std::vector<int> used{0};
  // Runs after the whole layout is read, because a warp's respawn area may be listed after it.
  // Starting `used` with 0 is what denies group 0 an exit.
  for (const MAR_StageObjectData& w : warpSODList) {
    MAR_StageObjectData marker = w;
    marker.objectId = SO::WarpZone;
    CreateObject(marker, false);
    for (const MAR_StageObjectData& r : respawnSODList) {
      if (r.param != w.param || std::find(used.begin(), used.end(), r.param) != used.end())
        continue;
      MAR_StageObjectData exit = r;
      exit.objectId = SO::WarpZone;
      CreateObject(exit, false);
      used.push_back(r.param);
      break;
    }
  }
  if (MAR_Util::IsMasterClient() && !placeholders.empty() && !rule.randomObjectIds.empty()) {
    // Copied so that shuffling leaves the rule untouched. The longer list is shuffled, which makes
    // the cut to the shorter one random: with 5 places and 3 ids, three random places are filled;
    // with 3 places and 5 ids, three random ids are used.
    std::vector<int32_t> ids = rule.randomObjectIds;
    if (placeholders.size() > ids.size()) {
      MAR_Util::Shuffle(placeholders);
    } else {
      MAR_Util::Shuffle(ids);
    }
    size_t n = std::min(placeholders.size(), ids.size());
    for (size_t i = 0; i < n; ++i) {
      placeholders[i].objectId = ids[i];
      CreateObject(placeholders[i], true);
    }
  }
  if (gameController &&
      gameController->GetCurrentRuleType() == MAR_GameController::RuleTypeClimbDown)
    SetUpClimbDown();
}

engine::GameObject* MAR_Stage::CreateStatic(const Prefab& prefab, const MAR_StageObjectData& data,
                                            engine::GameObject* parent) {
  engine::GameObject* object = common::AssetManager::InstantiateByName(prefab.name, parent);
  if (!object) {
    engine::Log::Warning("MAR_Stage: no template " + prefab.name + ": piece skipped");
    return nullptr;
  }
  // An object with a stage component is set up from the data; one without gets just the position.
  if (auto* so = object->GetComponent<SO>())
    so->Reset(data, false);
  else
    object->transform().SetPosition({data.Position().x, data.Position().y, 0});
  return object;
}

engine::GameObject* MAR_Stage::CreateObject(const MAR_StageObjectData& data, bool random) {
  const Prefab* prefab = FindPrefab(data.objectId);
  if (!prefab) return nullptr;
  if (!prefab->networked) return CreateStatic(*prefab, data, content.Get());
  if (!MAR_Util::IsMasterClient() || !util) return nullptr;
  engine::GameObject* object =
      util->InstantiateObject(prefab->name, content.Get(), data.Position(), {int32_t(data.hScale)});
  if (!object) {
    engine::Log::Warning("MAR_Stage: no template " + prefab->name + ": object skipped");
    return nullptr;
  }
  float s = data.Scale();
  object->transform().SetLocalScale({s, s, s});
  // A randomly placed object keeps its own param instead of the placeholder's.
  if (auto* so = object->GetComponent<SO>(); so && !random) so->param = data.param;
  return object;
}

void MAR_Stage::InstantiatePuppet(uint8_t roleIdx, uint8_t posIdx) {
  if (!util || !MAR_Util::IsMasterClient()) return;
  // An index past the list falls back to the first position, and an empty list to the origin.
  engine::Vec2 position{0, 0};
  if (posIdx < puppetSODList.size())
    position = puppetSODList[posIdx].Position();
  else if (!puppetSODList.empty())
    position = puppetSODList[0].Position();
  platform::RoomValue::Array data;
  if (gameController &&
      gameController->GetCurrentRuleType() == MAR_GameController::RuleTypeTutorial) {
    // With angles counted anticlockwise, -45 raises the left hand and lowers the right foot, while
    // 45 raises the right hand and lowers the left foot, so the puppet is spread like an X. The
    // random ranges below keep each limb in that same quarter.
    data = {int32_t(-45), int32_t(45), int32_t(45), int32_t(-45)};
  } else {
    data.emplace_back(int32_t(MAR_Util::RandomRange(-90, -1)));
    data.emplace_back(int32_t(MAR_Util::RandomRange(0, 89)));
    data.emplace_back(int32_t(MAR_Util::RandomRange(0, 89)));
    data.emplace_back(int32_t(MAR_Util::RandomRange(-90, -1)));
  }
  // Init expects the role index after the four angles.
  data.emplace_back(roleIdx);
  const Prefab* prefab = FindPrefab(SO::Puppet);
  engine::GameObject* object =
      util->InstantiateObject(prefab ? prefab->name : "MAR_Puppet", content.Get(), position, data);
  // When IsPhoton is false, the data is given to Init directly.
  if (!object || MAR_Util::IsPhoton()) return;
  if (auto* puppet = object->GetComponent<MAR_Puppet>()) puppet->Init(data);
}

// Keeps the world position while moving the object under content, where Clear and SetFreeze can
// reach it. Under the climb-down rule all but puppets are also listed, and the latest clock's
// height is remembered.
void MAR_Stage::AddContent(MAR_StageObject* object) {
  if (!object || !content) return;
  object->gameObject()->SetParent(content.Get(), true);
  if (!gameController ||
      gameController->GetCurrentRuleType() != MAR_GameController::RuleTypeClimbDown ||
      object->objectId == SO::Puppet)
    return;
  climbDownObjectList.emplace_back(object->gameObject());
  if (object->objectId == SO::ItemClock) climbDownLastItemClockY = object->transform().Position().y;
}

void MAR_Stage::CreateStageObject(const platform::RoomValue& data) {
  const auto* values = data.Get<std::vector<int32_t>>();
  // Room data that is not a board with at least four values is ignored.
  if (!values || values->size() < 4 || (*values)[0] != SO::Board) return;
  CreateClimbDownBoard(*values);
}

void MAR_Stage::RemoveStageObject(engine::GameObject* object) {
  if (!object) return;
  if (auto* networked = object->GetComponent<MAR_ObjectBehavior>())
    networked->Destroy();
  else
    engine::Destroy(object);
}

void MAR_Stage::Clear() {
  puppetSODList.clear();
  respawnSODList.clear();
  warpSODList.clear();
  climbDownObjectList.clear();
  if (climbDownWalls) engine::Destroy(climbDownWalls.Get());
  climbDownWalls = nullptr;
  tutorialStageObject = nullptr;
  if (!content) return;
  for (engine::GameObject* child : content->Children()) RemoveStageObject(child);
}

void MAR_Stage::SetFreeze(bool freeze) {
  // Remembered as well, so that a respawn finishing during the freeze does not switch its object
  // back on.
  _freeze = freeze;
  if (!content) return;
  for (auto* object : content->GetComponentsInChildren<MAR_ObjectBehavior>())
    object->SetIsKinematic(freeze);
}

engine::GameObject* MAR_Stage::GetStarLTransform() const {
  if (!content) return nullptr;
  for (auto* so : content->GetComponentsInChildren<SO>())
    if (so->objectId == SO::ItemStarL) return so->gameObject();
  return nullptr;
}

void MAR_Stage::AddTutorialOn() {
  if (!gameController || !gameController->myPuppet || !util) return;
  engine::Vec3 p = gameController->myPuppet->transform().Position();
  const Prefab* prefab = FindPrefab(SO::Tutorial);
  if (!prefab) return;
  engine::GameObject* object = common::AssetManager::InstantiateByName(prefab->name, content.Get());
  if (!object) return;
  object->transform().SetPosition({p.x, p.y, 0});
  tutorialStageObject = object->GetComponent<SO>();
  // Stays hidden until SetTutorialActive turns it on.
  object->SetActive(false);
}

void MAR_Stage::SetTutorialActive(bool on) {
  if (tutorialStageObject) tutorialStageObject->gameObject()->SetActive(on);
}

void MAR_Stage::IncreaseClimeDownItemClockMarginY() {
  climbDownItemClockMarginY += ClimbDownItemClockIncrementalMarginY;
}

engine::Vec2 MAR_Stage::GetRespawnPosition(int param) {
  std::vector<const MAR_StageObjectData*> candidates;
  for (const auto& r : respawnSODList)
    if (r.param == param) candidates.push_back(&r);
  // An unknown group falls back to group 0, and group 0 without areas to the origin, so the
  // recursion goes one level at most.
  if (candidates.empty()) return param != 0 ? GetRespawnPosition(0) : engine::Vec2{0, 0};
  const MAR_StageObjectData& r =
      *candidates[MAR_Util::RandomRange(0, static_cast<int>(candidates.size()) - 1)];
  engine::Vec2 p = r.Position(), size = r.Size();
  // An area 4 wide at x = 10 gives 8 to 12; sides of 1 or less use the centre.
  if (size.x > 1) p.x += MAR_Util::RandomRange(-size.x / 2, size.x / 2);
  if (size.y > 1) p.y += MAR_Util::RandomRange(-size.y / 2, size.y / 2);
  return p;
}

void MAR_Stage::Respawn(MAR_ObjectBehavior* behavior, int param, bool warp, float duration) {
  if (!behavior || !behavior->IsMine()) return;
  behavior->SetAllEnabled(false, warp);
  engine::GameObject* object = behavior->gameObject();
  // An earlier move must not keep pulling the object or complete on top of this one.
  engine::Tween::KillTweensOf(object);
  engine::Vec2 target = GetRespawnPosition(param);
  engine::Ref<MAR_ObjectBehavior> ref(behavior);
  engine::Ref<MAR_Stage> self(this);
  if (duration > 0) {
    // The tween may outlive either object, so the references are tested before use.
    engine::Tween::Move(object, {target.x, target.y, 0}, duration).OnComplete([self, ref] {
      if (self && ref) self->CompleteRespawn(ref.Get());
    });
    return;
  }
  object->transform().SetPosition({target.x, target.y, 0});
  CompleteRespawn(behavior);
}

void MAR_Stage::CompleteRespawn(MAR_ObjectBehavior* behavior) {
  // Returning here leaves the object disabled, as Respawn made it.
  if (_freeze) return;
  behavior->ResetRespawnParam();
  behavior->SetAllEnabled(true, false);
  behavior->Respawned();
}

}  // namespace martial
