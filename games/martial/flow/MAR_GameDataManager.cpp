/*
 * Finds or creates the single keeper of martial's between-match data.
 */
#include "games/martial/flow/MAR_GameDataManager.h"

#include "engine/GameObject.h"
#include "frame/util/Util.h"

namespace martial {

MAR_GameDataManager* MAR_GameDataManager::Ensure() {
  if (MAR_GameDataManager* loaded = Instance()) return loaded;
  // Without a current world no object can be created, so callers must accept null.
  if (!engine::World::CurrentOrNull()) return nullptr;
  engine::GameObject* go = engine::GameObject::Create(ObjectName);
  auto* manager = go->AddComponent<MAR_GameDataManager>();
  common::Util::MoveGameObjectToManagerScene(go);
  return manager;
}

}  // namespace martial
