#include "games/martial/world/MAR_GameController.h"

#include "engine/Log.h"
#include "engine/render/CameraRig2D.h"
#include "engine/render/WorldParticleSystem.h"
#include "frame/AssetManager.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial {

void MAR_GameController::Awake() {
  if (!CheckInstance()) return;
  BuildGradationList();
}

void MAR_GameController::OnDisable() { SetBackgroundGradationByColorIndex(0, 0); }

MAR_Role* MAR_GameController::AddRole(uint8_t idx, uint8_t team,
                                      const std::vector<int>& actorNumbers) {
  auto role = std::make_unique<MAR_Role>(idx, team);
  role->SetLimbActorNumbers(actorNumbers);
  roleList.push_back(std::move(role));
  return roleList.back().get();
}

MAR_Role* MAR_GameController::GetLocalRole() const {
  for (const auto& role : roleList)
    if (role->IsLocal()) return role.get();
  return nullptr;
}

float MAR_GameController::CameraWeight(float d) {
  if (d < CameraNearDistance) return 1;
  if (d > CameraFarDistance) return 0;
  return CameraNearDistance / d;
}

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
  _topColor = ColorAt(top);
  _bottomColor = ColorAt(bottom);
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
  particle->transform().SetPosition({position.x, position.y, 0});
  float s = power / 100;
  particle->transform().SetLocalScale({s, s, s});
  return particle;
}

void MAR_GameController::Play2DSE(const std::string& name, engine::Vec2 position, float pitch,
                                  float volumeScale) {
  OnPlay2DSE(name, position, pitch, volumeScale);
}

}  // namespace martial
