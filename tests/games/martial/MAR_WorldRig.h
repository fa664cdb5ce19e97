#pragma once
// The offline world the world's tests start from: under one root the util, the dummy players,
// the room table the recording match controller reads, the game controller and its stage.
#include "engine/GameObject.h"
#include "games/martial/MAR_Recorders.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"

namespace martial::testing {

struct OfflineController {
  MAR_GameController* gc = nullptr;
  MAR_Stage* stage = nullptr;
};

// `drawnPlayers`: the dummies carry drawn icons, for the tests that look at pictures.
inline OfflineController BuildOfflineController(RecordingMatchController& ui,
                                                bool drawnPlayers = false) {
  auto* root = engine::GameObject::Create("MAR_GameController");
  root->AddComponent<MAR_Util>();
  auto* players = root->AddComponent<MAR_DummyPlayerManager>();
  if (drawnPlayers) players->UseDrawnPlayers();
  ui.table = root->AddComponent<MAR_RoomProperties>();
  OfflineController built;
  built.gc = root->AddComponent<MAR_GameController>();
  built.stage = engine::GameObject::Create("Stage", root)->AddComponent<MAR_Stage>();
  built.gc->stage = built.stage;
  return built;
}

// The four teams' colours and three skies, as the pictures of the world expect them.
inline void UseFourTeamColours(MAR_GameController& gc) {
  gc.teamColorList = {engine::Color::White(),
                      {0.95f, 0.3f, 0.3f, 1},
                      {0.25f, 0.5f, 0.95f, 1},
                      {0.3f, 0.8f, 0.4f, 1},
                      {0.95f, 0.8f, 0.2f, 1}};
  gc.gradationColorList = {{0.9f, 0.9f, 0.9f, 1}, {0.55f, 0.8f, 1, 1}, {1, 0.85f, 0.6f, 1}};
  gc.BuildGradationList();
}

}  // namespace martial::testing
