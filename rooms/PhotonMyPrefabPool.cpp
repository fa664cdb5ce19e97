#include "rooms/PhotonMyPrefabPool.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/Template.h"
#include "platform/realtime/RoomClient.h"

namespace common {

void PhotonMyPrefabPool::Start() { Client().SetPrefabPool(this); }

void PhotonMyPrefabPool::OnDestroy() {
  // The client must not call a pool that has gone.
  Client().SetPrefabPool(nullptr);
}

engine::GameObject* PhotonMyPrefabPool::Instantiate(const std::string& prefabName,
                                                    engine::Vec3 position, engine::Vec3 rotation) {
  TemplatePtr source;
  if (AssetManager* assets = AssetManager::Instance()) source = assets->GetAssetByName(prefabName);
  // Templates name our own builders, so a builder of that name stands in before the download.
  if (!source && TemplateRegistry::Has(prefabName))
    source = std::make_shared<Template>(prefabName, prefabName);
  if (!source) {
    engine::Log::Warning("prefabが見つからないのでInstantiateできません:" + prefabName);
    return nullptr;
  }
  engine::World::BuildScope scope(engine::World::Current());
  engine::GameObject* object = source->Instantiate(nullptr);
  if (!object) return nullptr;
  object->transform().SetPosition(position);
  object->transform().SetLocalEulerAngles(rotation);
  object->SetActive(false);
  engine::Log::Info("PhotonMyPrefabPool Instantiate:" + prefabName);
  return object;
}

void PhotonMyPrefabPool::Destroy(engine::GameObject* object) { engine::Destroy(object); }

}  // namespace common
