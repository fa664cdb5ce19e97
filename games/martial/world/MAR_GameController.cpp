/*
 * Drives the rounds of the martial world and holds what its objects share: roles, puppets, the
 * current rule, the camera group and the sky colours. Launch wires the scene up, Standby prepares
 * a round, puppets register through AddPuppet, and Ready frames the camera once enough of them are
 * present. Go and Finish release and freeze the stage, and Clear empties the puppet list but keeps
 * the roles. Sounds leave as events, so this code needs no sound manager. The stage, camera group
 * and match controller may each be absent, and the steps that need them are then skipped.
 */
#include "games/martial/world/MAR_GameController.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/CameraTargetGroup.h"
#include "engine/render/GradientSky.h"
#include "engine/render/WorldParticleSystem.h"
#include "frame/content/AssetManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_MatchController.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Puppet.h"
#include "games/martial/world/MAR_PuppetTemplate.h"
#include "games/martial/world/MAR_Stage.h"
#include "games/martial/world/MAR_StageTemplates.h"

namespace martial {

void MAR_GameController::Awake() {
  if (!CheckInstance()) return;
  BuildGradationList();
}

MAR_HpBar* MAR_GameController::AddPuppet(MAR_Puppet* puppet) {
  puppetList.emplace_back(puppet);
  MAR_Role* local = GetLocalRole();
  // The own puppet is settled before Ready, because this very call may complete the round and
  // Ready frames the camera around myPuppet.
  if (local && puppet->role && puppet->role->idx == local->idx) myPuppet = puppet;
  Ready();
  MAR_MatchController* ui = MAR_MatchController::Instance();
  return ui ? ui->InstantiateUIHp() : nullptr;
}

// Searches through the roles' own puppet references, not puppetList, so the result is null when
// the role exists but has no puppet.
MAR_Puppet* MAR_GameController::GetPuppetByRoleIndex(uint8_t idx) const {
  for (const auto& role : roleList)
    if (role->idx == idx) return role->puppet.Get();
  return nullptr;
}

MAR_Puppet* MAR_GameController::GetPuppetByActorNumber(int actor) const {
  for (const auto& p : puppetList)
    if (p && p->role && p->role->IsActorNumberContained(actor)) return p.Get();
  return nullptr;
}

// Runs from both AddPuppet and Standby, since puppets and the rule may arrive in either order;
// whichever comes last passes the checks. With two roles, the first puppet gives present 1 and
// returns, the second gives 2 and goes on. Null entries in puppetList do not count. isReady then
// blocks repeats until the next Standby.
void MAR_GameController::Ready() {
  if (isReady || !currentRuleData) return;
  size_t present = 0;
  for (const auto& p : puppetList)
    if (p) ++present;
  if (present < roleList.size()) return;
  isReady = true;
  if (targetGroup) targetGroup->Clear();
  switch (currentRuleData->type) {
    case RuleTypeGetStarL:
      // The camera shows the star alone until Go swaps it for the puppets; a stage without a star
      // frames the puppets at once.
      if (engine::GameObject* star = stage ? stage->GetStarLTransform() : nullptr) {
        if (targetGroup) targetGroup->AddMember(star, 3, 5);
      } else {
        SetDefaultTargetGroup();
      }
      break;
    case RuleTypeTutorial:
      // An observer has no puppet: no member and no tutorial marker.
      if (myPuppet) {
        if (targetGroup) targetGroup->AddMember(myPuppet->gameObject(), 3, 5);
        if (stage) stage->AddTutorialOn();
      }
      break;
    default:
      SetDefaultTargetGroup();
  }
  if (MAR_MatchController* ui = MAR_MatchController::Instance()) ui->Done();
}

// Only adds members, so both callers clear the group first; otherwise the earlier members would
// stay in it.
void MAR_GameController::SetDefaultTargetGroup() {
  if (!targetGroup) return;
  for (const auto& p : puppetList) {
    if (!p) continue;
    bool own = p == myPuppet.Get();
    targetGroup->AddMember(p->gameObject(), own ? 3.0f : 1.0f, own ? 5.0f : 1.0f);
  }
}

void MAR_GameController::Launch() {
  MAR_PuppetTemplate::Register();
  MAR_StageTemplates::Register();
  if (auto* camera = engine::World::Current().FindObjectOfType<engine::render::Camera>()) {
    // Components already assigned are kept, so a second Launch does not add another sky, rig or
    // target group.
    if (!gradationMaterial)
      gradationMaterial = camera->gameObject()->AddComponent<engine::render::GradientSky>();
    if (!cameraRig) cameraRig = camera->gameObject()->AddComponent<engine::render::CameraRig2D>();
  }
  if (gradationMaterial) SetBackgroundGradationByColorIndex(0, 0);
  if (!targetGroup) targetGroup = gameObject()->AddComponent<engine::render::CameraTargetGroup>();
  if (cameraRig && !cameraRig->group) cameraRig->group = targetGroup;
  MAR_Util* util = MAR_Util::Instance();
  if (util) util->Init();
  if (stage) stage->Init(this, util);
  if (MAR_MatchController* ui = MAR_MatchController::Instance()) {
    ui->Init();
    ui->Launch();
  }
}

// isReady and the rule are reset before any puppet is created, because a puppet that registers
// calls Ready, which needs both. puppetList is not emptied here, so Clear has to run between
// rounds, or puppets still alive from the last one would count as present.
void MAR_GameController::Standby(MAR_RuleData* rule, const std::vector<uint8_t>& puppetPosIdxes) {
  isReady = false;
  if (targetGroup) targetGroup->Clear();
  OnClearSounds();
  currentRuleData = rule;
  MAR_Util* util = MAR_Util::Instance();
  if (util) util->Reset();
  if (stage && rule) {
    stage->Reset(*rule);
    stage->gameObject()->SetActive(true);
  }
  if (stage && MAR_Util::IsMasterClient())
    for (const auto& role : roleList) {
      // "pis" comes from the room: a missing entry starts the role at record 0.
      uint8_t pos = role->idx < puppetPosIdxes.size() ? puppetPosIdxes[role->idx] : 0;
      stage->InstantiatePuppet(role->idx, pos);
    }
  // Covers puppets that registered before the rule was set, whose own call to Ready returned
  // early.
  Ready();
}

void MAR_GameController::Go() {
  if (GetCurrentRuleType() == RuleTypeGetStarL && targetGroup) {
    targetGroup->Clear();
    SetDefaultTargetGroup();
  }
  if (stage) stage->SetFreeze(false);
}

void MAR_GameController::Finish() {
  if (stage) stage->SetFreeze(true);
}

// An empty puppetList means there is no round to take down, so a repeated call returns before it
// raises OnClearSounds or touches the stage. The stage object is switched off here and on again by
// Standby.
void MAR_GameController::Clear() {
  if (puppetList.empty()) return;
  if (targetGroup) targetGroup->Clear();
  OnClearSounds();
  puppetList.clear();
  if (stage) {
    stage->Clear();
    stage->gameObject()->SetActive(false);
  }
  myPuppet = nullptr;
}

void MAR_GameController::AddTime(int seconds) {
  if (IsStageFreezing()) return;
  if (GetCurrentRuleType() == RuleTypeClimbDown && stage)
    stage->IncreaseClimeDownItemClockMarginY();
  // The clock margin above changes on whichever client makes the call, but only the master writes
  // the seconds, so several clients handling the same pickup add them to the room once.
  if (!MAR_Util::IsMasterClient()) return;
  MAR_MatchController* ui = MAR_MatchController::Instance();
  if (MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr) {
    table->SetSec(table->Sec() + seconds);
    table->Save();
  }
}

void MAR_GameController::OnTutorial() {
  if (MAR_MatchController* ui = MAR_MatchController::Instance()) ui->OnTutorial();
}

void MAR_GameController::CreateStageObject(const platform::RoomValue& data) {
  if (stage) stage->CreateStageObject(data);
}

void MAR_GameController::Update() { UpdateCameraWeights(); }

void MAR_GameController::UpdateCameraWeights() {
  // With fewer than two members there is nothing to weigh against the own puppet, as when Goal or
  // the star's framing leaves a single target.
  if (!targetGroup || !myPuppet || targetGroup->m_Targets.size() < 2) return;
  auto& members = targetGroup->m_Targets;
  // The cursor runs one past the end and wraps here on the next frame: with three members it
  // visits 0, 1, 2, then 3 becomes 0. The same test catches a group that shrank in between.
  if (targetGroupTargetIdx < 0 || static_cast<size_t>(targetGroupTargetIdx) >= members.size())
    targetGroupTargetIdx = 0;
  auto& member = members[static_cast<size_t>(targetGroupTargetIdx)];
  // The own puppet's weight is left as set, since at distance 0 it would fall from 3 to 1 and lose
  // its stronger pull.
  if (member.target && member.target.Get() != myPuppet->gameObject()) {
    engine::Vec3 a = myPuppet->transform().Position(), b = member.target->transform().Position();
    member.weight = CameraWeight(engine::Vec2{a.x - b.x, a.y - b.y}.Length());
  }
  ++targetGroupTargetIdx;
}

void MAR_GameController::OnLimbArcPressed(uint8_t limbId, int angle, int power) {
  if (IsStageFreezing()) return;
  if (MAR_Util::IsPhoton()) {
    if (myPuppet) myPuppet->LimbShoot(limbId, angle, power);
    return;
  }
  for (const auto& p : puppetList)
    if (p) p->LimbShoot(limbId, angle, power);
}

void MAR_GameController::Shake(MAR_Puppet* puppet, float gain) {
  // The null test is needed besides the comparison: a null puppet would equal an unset myPuppet
  // and then be dereferenced.
  if (!puppet || puppet != myPuppet.Get()) return;
  engine::Vec3 p = puppet->transform().Position();
  ShakeAt({p.x, p.y}, gain);
}

void MAR_GameController::Goal(MAR_Puppet* puppet) {
  if (stage) stage->SetFreeze(true);
  if (targetGroup && puppet) {
    targetGroup->Clear();
    targetGroup->AddMember(puppet->gameObject(), 1, 2);
  }
  // Every client that gets here freezes its stage and frames the winner, but only the one that
  // owns the puppet asks for the finish.
  if (puppet && puppet->IsMine())
    if (MAR_MatchController* ui = MAR_MatchController::Instance()) ui->FinishForce();
}

// Survivors are counted from the hit points in the room's table, not from which puppets still
// exist, so the dead puppet's value must already be 0 there when this runs. Without a table nobody
// counts as alive.
void MAR_GameController::CheckSurvival(MAR_Puppet* dead) {
  if (targetGroup && dead) targetGroup->RemoveMember(dead->gameObject());
  MAR_MatchController* ui = MAR_MatchController::Instance();
  MAR_RoomProperties* table = ui ? ui->RoomProperties() : nullptr;
  std::vector<MAR_Puppet*> alive;
  int n = 0;
  for (const auto& p : puppetList) {
    if (!p) continue;
    ++n;
    if (p->role && table && table->GetPuppetHp(p->role->idx) > 0) alive.push_back(p.Get());
  }
  uint8_t team = 0;
  bool sameTeam = true;
  for (MAR_Puppet* p : alive) {
    uint8_t t = p->role ? p->role->team : 0;
    if (team == 0)
      team = t;
    else if (t != team)
      sameTeam = false;
  }
  int a = static_cast<int>(alive.size());
  if (dead && dead->IsMine() && dead->role && table) {
    // ui needs no test of its own here, because table is only non-null when ui is.
    const MAR_ModeData* mode = ui->CurrentModeData();
    bool teamMode = mode && (mode->mode == ModeCoop || mode->mode == ModeMatchCoop);
    // Earns one for each puppet that fell earlier: of four, the first to die leaves a = 3 and gets
    // 4 - 3 - 1 = 0, the next gets 1, the third gets 2. The team modes earn 0. Only the dead
    // puppet's owner writes, so the entry is saved once.
    table->SetRoleEarn(dead->role->idx, teamMode ? 0 : n - a - 1);
    table->Save();
  }
  if (a == 1) {
    Goal(alive[0]);
  } else if (a == 0) {
    // Nobody is left whose owner could end the round through Goal, so the master does it.
    if (MAR_Util::IsMasterClient()) {
      if (stage) stage->SetFreeze(true);
      if (ui) ui->FinishForce();
    }
  } else if (sameTeam) {
    // At least two are alive here, so alive[1] exists. With exactly two left, a client whose own
    // puppet survives passes that one, and the others pass the first.
    Goal(alive[1] == myPuppet.Get() ? alive[1] : alive[0]);
  }
  if (dead && dead == myPuppet.Get() && ui) ui->HideLimbArcs();
}

void MAR_GameController::OnDisable() { SetBackgroundGradationByColorIndex(0, 0); }

MAR_Role* MAR_GameController::AddRole(uint8_t idx, uint8_t team,
                                      const std::vector<int>& actorNumbers) {
  auto role = std::make_unique<MAR_Role>(idx, team);
  role->SetLimbActorNumbers(actorNumbers);
  // Each role is allocated on its own, so the returned pointer stays valid when roleList grows.
  roleList.push_back(std::move(role));
  return roleList.back().get();
}

MAR_Role* MAR_GameController::GetLocalRole() const {
  for (const auto& role : roleList)
    if (role->IsLocal()) return role.get();
  return nullptr;
}

// Both limits are inclusive of the middle range: 19 gives 1, 25 gives 20 / 25 = 0.8, 40 still
// gives 0.5, and anything beyond 40 gives 0.
float MAR_GameController::CameraWeight(float d) {
  if (d < CameraNearDistance) return 1;
  if (d > CameraFarDistance) return 0;
  return CameraNearDistance / d;
}

// Colour 0 is left out of the pairs; it serves as the plain sky of Launch and OnDisable and as the
// fallback of ColorAt. Four colours give (1,2), (1,3), (2,3), and fewer than three give no pair.
// Awake runs this once, so a later change to the colours needs another call.
void MAR_GameController::BuildGradationList() {
  gradationList.clear();
  int n = static_cast<int>(gradationColorList.size());
  for (int i = 1; i < n; ++i)
    for (int j = i + 1; j < n; ++j) gradationList.emplace_back(i, j);
}

engine::Color MAR_GameController::ColorAt(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < gradationColorList.size())
    return gradationColorList[index];
  return gradationColorList.empty() ? engine::Color::White() : gradationColorList[0];
}

engine::Color MAR_GameController::SetBackgroundGradation(int idx) {
  if (gradationList.empty()) return SetBackgroundGradationByColorIndex(0, 0);
  // "gdi" comes from the room: an index past the pairs takes the first.
  auto [top, bottom] =
      idx >= 0 && idx < GetGradationCount() ? gradationList[idx] : gradationList[0];
  return SetBackgroundGradationByColorIndex(top, bottom);
}

engine::Color MAR_GameController::SetBackgroundGradationByColorIndex(int top, int bottom) {
  // The colours are stored even when there is no sky, so TopColor and BottomColor still report the
  // last choice.
  _topColor = ColorAt(top);
  _bottomColor = ColorAt(bottom);
  if (gradationMaterial) {
    gradationMaterial->topColor = _topColor;
    gradationMaterial->bottomColor = _bottomColor;
  }
  return _bottomColor;
}

void MAR_GameController::ShakeAt(engine::Vec2 position, float gain) {
  if (cameraRig) cameraRig->GenerateImpulse({position.x, position.y, 0}, {gain, gain, gain});
}

bool MAR_GameController::IsStageFreezing() const { return stage && stage->Freeze(); }

engine::Color MAR_GameController::GetTeamColor(uint8_t team) const {
  if (team < teamColorList.size()) return teamColorList[team];
  return teamColorList.empty() ? engine::Color::White() : teamColorList[0];
}

void MAR_GameController::Respawn(MAR_ObjectBehavior* behavior, int param, bool warp) {
  if (stage) stage->Respawn(behavior, param, warp, 2);
}

void MAR_GameController::AddStageContent(MAR_StageObject* object) {
  if (stage) stage->AddContent(object);
}

engine::GameObject* MAR_GameController::InstantiateParticle(int id) {
  // The id indexes the list directly, so its entries must keep the order of ParticleId, including
  // one for None at 0.
  if (id < 0 || static_cast<size_t>(id) >= particlePrefabList.size()) return nullptr;
  engine::GameObject* particle =
      common::AssetManager::InstantiateByName(particlePrefabList[id], gameObject());
  if (particle) particle->SetActive(true);
  return particle;
}

engine::GameObject* MAR_GameController::InstantiateParticleColor(int id, engine::Vec2 position,
                                                                 engine::Color color) {
  engine::GameObject* particle = InstantiateParticle(id);
  if (!particle) return nullptr;
  for (auto* system : particle->GetComponentsInChildren<engine::render::WorldParticleSystem>(true))
    system->startColor = color;
  particle->transform().SetPosition({position.x, position.y, 0});
  return particle;
}

engine::GameObject* MAR_GameController::InstantiateParticlePower(int id, engine::Vec2 position,
                                                                 float power, uint8_t team) {
  engine::GameObject* particle = team != TeamDefault
                                     ? InstantiateParticleColor(id, position, GetTeamColor(team))
                                     : InstantiateParticle(id);
  if (!particle) return nullptr;
  // Places the particle of the uncoloured branch, which has no position yet; the coloured one
  // already stands there.
  particle->transform().SetPosition({position.x, position.y, 0});
  // Power is a percentage of the template's size: 100 gives scale 1, 50 gives 0.5.
  float s = power / 100;
  particle->transform().SetLocalScale({s, s, s});
  return particle;
}

void MAR_GameController::Play2DSE(const std::string& name, engine::Vec2 position, float pitch,
                                  float volumeScale) {
  // Raised even while the stage is frozen; it is the listener in MAR_SoundRelay that drops the
  // sound then.
  OnPlay2DSE(name, position, pitch, volumeScale);
}

}  // namespace martial
