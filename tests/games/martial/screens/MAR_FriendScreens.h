#pragma once
// The offline screen world with the world's game controller holding roles, for the screens
// that read the match's roles.
#include <memory>
#include <vector>

#include "MAR_ScreenWorld.h"
#include "games/martial/core/MAR_RoomStateListener.h"
#include "games/martial/world/MAR_GameController.h"

namespace martial::testing {

// What the room holds each time a state arrives: the state, the mode and the first roles.
struct StatusSnapshot {
  MAR_MatchState status;
  uint8_t modeDataId;
  std::vector<std::vector<int32_t>> actors;
  std::vector<uint8_t> teams;
};

struct StatusRecorder : MAR_RoomStateController {
  MAR_RoomProperties* room = nullptr;
  std::vector<StatusSnapshot> statuses;
  int fixedUpdates = 0;
  void UpdateStatus() override {
    StatusSnapshot s{room->Status(), room->ModeDataId(), {}, {}};
    for (int i = 0; i < 4; ++i) {
      s.actors.push_back(room->GetRoleActorNumbers(i));
      s.teams.push_back(room->GetRoleTeam(i));
    }
    statuses.push_back(std::move(s));
  }
  void UpdateEarn(int) override {}
  void UpdateFixedScores() override { ++fixedUpdates; }
};

struct MAR_FriendScreens : MAR_ScreenWorld {
  StatusRecorder recorder;
  MAR_GameController* game = nullptr;
  std::vector<std::pair<uint8_t, platform::RoomValue>> events;
  MAR_ModeData mode;

  explicit MAR_FriendScreens(int players = 4) : MAR_ScreenWorld(players) {
    game = engine::GameObject::Create("MAR_GameController")->AddComponent<MAR_GameController>();
    ui->raiseEvent = [this](uint8_t code, platform::RoomValue payload, platform::ReceiverGroup) {
      events.emplace_back(code, std::move(payload));
    };
    // The dummies' actors follow the count the fixture set after they woke.
    dummy->actorNumbers.clear();
    for (int actor = 1; actor <= players; ++actor) dummy->actorNumbers.push_back(actor);
    recorder.room = room;
    room->SetController(&recorder);
    Language(SystemLanguage::English);
    SetMode(1, MAR_GameControllerConstants::ModeSingle);
  }
  void SetMode(uint8_t id, uint8_t kind) {
    mode.id = id;
    mode.mode = kind;
    ui->currentModeData = &mode;
  }
  // A role of `team` steered by `actors`, with its round's figures.
  MAR_Role* Role(uint8_t team, std::vector<int> actors, int earn = 0, int rank = 0, int score = 0) {
    MAR_Role* role = game->AddRole(static_cast<uint8_t>(game->roleList.size()), team, actors);
    role->earn = earn;
    role->rank = rank;
    role->score = score;
    return role;
  }
  template <class T>
  T* Screen() {
    auto* screen = T::Build(ui->screens.Get())->template GetComponent<T>();
    screen->Init();
    return screen;
  }
};

}  // namespace martial::testing
