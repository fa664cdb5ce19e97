/*
 * Requests the game info on entering and passes the reply to the main scene, which applies it.
 */
#include "games/drawing_quiz/flow/DQStateGameSync.h"

#include "engine/Object.h"
#include "games/drawing_quiz/DQMainScene.h"
#include "games/drawing_quiz/draw/DQDrawingManager.h"
#include "server/NetworkManager.h"

namespace drawing_quiz {

void DQStateGameSync::OnEnable() {
  // Init forgets the stored events, so it runs before the request; run after the reply, it would
  // wipe what the reply brought.
  if (DQDrawingManager* drawings = DQDrawingManager::Instance()) drawings->Init();
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  engine::Ref<DQStateGameSync> self(this);
  net->DrawingQuizGetInfo([self](const std::string& reply) {
    if (self) self->OnReply(reply);
  });
}

void DQStateGameSync::OnReply(const std::string& reply) {
  // A reply that comes after the state was left is stale.
  if (!IsActiveAndEnabled()) return;
  if (DQMainScene* scene = DQMainScene::Instance()) scene->ApplyGameInfo(reply, false);
}

}  // namespace drawing_quiz
