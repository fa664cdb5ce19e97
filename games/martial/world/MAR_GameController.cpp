#include "games/martial/world/MAR_GameController.h"

#include "engine/Log.h"
#include "engine/render/WorldParticleSystem.h"
#include "frame/AssetManager.h"
#include "games/martial/world/MAR_ObjectBehavior.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial {

void MAR_GameController::Awake() { CheckInstance(); }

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
