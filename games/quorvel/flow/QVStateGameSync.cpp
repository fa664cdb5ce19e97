/*
 * Asks the server for the record whenever the state is enabled, merges the reply and hands the
 * merged record to the scene root, which decides where this client goes on.
 */
#include "games/quorvel/flow/QVStateGameSync.h"

#include "engine/Object.h"
#include "games/quorvel/QVMainScene.h"
#include "games/quorvel/data/QVGameDataManager.h"
#include "server/Network.h"
#include "server/NetworkManager.h"

namespace quorvel {

void QVStateGameSync::OnEnable() {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<QVStateGameSync> self(this);
  net->QuorvelGetInfo([self](const std::shared_ptr<Network>& request) {
    // A reply that comes after the state was left is stale.
    if (!self || !self->IsActiveAndEnabled()) return;
    QVGameDataManager* data = QVGameDataManager::Instance();
    QVMainScene* scene = QVMainScene::Instance();
    if (!data || !scene) return;
    // The merge comes first because StateSync is given the manager's record, not the reply. A null
    // request becomes an empty text, which merges nothing, so the record already held is used.
    data->SetGameData(request ? request->DataAsText() : std::string());
    scene->StateSync(data->GameData());
  });
}

}  // namespace quorvel
