/*
 * Runs the match flow for a single player with no network and records what it writes to the room.
 * Construction loads the data tables, builds the facade, the match controller and the game
 * controller in that order, and steps one frame, so a test starts from a flow already running. A
 * test then alternates between writing a state as the master would, stepping frames until the flow
 * reaches another state, and reading the recorded batches. The data loader also serves the
 * networked fixture.
 */
#pragma once
// One offline martial player for the flow: the match controller's asset with the content's
// mode and rule tables, martial's facade without network, the dummy players, a game
// controller, and every batch the room-state table saves.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "games/martial/core/MAR_DummyPlayerManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/flow/MAR_FlowScreens.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "support/LoggedWorld.h"
#include "ui/text/KitManagers.h"

namespace martial::testing {

// Reads from the directory named by the environment variable, or from `assets` under the working
// directory when it is unset. A file that cannot be opened gives an empty string, with no error
// here.
inline std::string MartialDataText(const std::string& name) {
  const char* dir = std::getenv("KESTRONA_ASSETS");
  std::ifstream in(std::string(dir ? dir : "assets") + "/content/data/MAR/" + name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One saved batch: its "ste" (-1 without one) and its keys.
struct SavedBatch {
  // Minus one lies outside what States collects, so batches without a status drop out there.
  int state = -1;
  std::set<std::string> keys;
  platform::RoomProperties values;
};

// The pointers are borrowed from objects living in the world, and nothing here deletes them. The
// save hook captures `this`, so an instance must stay where it was constructed.
struct MAR_FlowWorld : LoggedWorld {
  engine::GameObject* root = nullptr;
  MAR_UIController* ui = nullptr;
  MAR_RoomProperties* room = nullptr;
  MAR_Util* util = nullptr;
  MAR_DummyPlayerManager* dummy = nullptr;
  MAR_GameController* game = nullptr;
  std::vector<SavedBatch> batches;

  explicit MAR_FlowWorld(int players = 4) {
    common::AddTextManagers(engine::GameObject::Create("Managers"));
    MAR_FlowContent::Register();
    // The tables are filled before the match controller is built from the same content.
    MAR_FlowContent::ModeDataJson() = MartialDataText("MARModeData.json");
    MAR_FlowContent::RuleDataJson() = MartialDataText("MARRuleData.json");
    auto* facade = engine::GameObject::Create("MartialScene");
    // Kept inactive while it is assembled, so the network flag and the player count are set before
    // its components become active.
    facade->SetActive(false);
    util = facade->AddComponent<MAR_Util>();
    util->SetUseNetwork(false);
    dummy = facade->AddComponent<MAR_DummyPlayerManager>();
    dummy->playerCount = players;
    facade->SetActive(true);
    root = MAR_FlowContent::BuildMatchController(nullptr);
    ui = root->GetComponent<MAR_UIController>();
    DropFriendScreens();
    room = root->GetComponent<MAR_RoomProperties>();
    // Installed before the first frame is stepped, so batches saved from that frame on are
    // recorded.
    room->onSave = [this](const platform::RoomProperties& batch) {
      SavedBatch saved;
      for (const auto& [key, value] : batch) saved.keys.insert(key);
      // A batch without the key, or a null result from Get, leaves the state at -1; the batch is
      // recorded either way.
      if (const int32_t* s = batch.count("ste") ? batch.at("ste").Get<int32_t>() : nullptr)
        saved.state = *s;
      saved.values = batch;
      batches.push_back(std::move(saved));
    };
    auto* world = engine::GameObject::Create("MAR_GameController");
    game = world->AddComponent<MAR_GameController>();
    // The stage is linked before the first step, so the game controller never runs a frame without
    // it.
    game->stage = engine::GameObject::Create("MAR_Stage", world)->AddComponent<MAR_Stage>();
    Step();
  }

  // The flow on its own: without the friend screens each of their steps goes on at once, and
  // the tests press the master's buttons by writing what they write.
  void DropFriendScreens() {
    // The casts give the differently typed screens one common pointer type for the list; a screen
    // that is absent is skipped.
    for (MAR_UIBase* screen : {static_cast<MAR_UIBase*>(ui->uiModeSelector.Get()),
                               static_cast<MAR_UIBase*>(ui->uiRoleAssignment.Get()),
                               static_cast<MAR_UIBase*>(ui->uiRoleFixed.Get()),
                               static_cast<MAR_UIBase*>(ui->uiResult.Get()),
                               static_cast<MAR_UIBase*>(ui->uiScoreBoard.Get()),
                               static_cast<MAR_UIBase*>(ui->uiScoreOne.Get())})
      if (screen) engine::DestroyImmediate(screen->gameObject());
    // The handles are cleared as well, so the flow finds no screen instead of a destroyed one.
    ui->uiModeSelector = nullptr;
    ui->uiRoleAssignment = nullptr;
    ui->uiRoleFixed = nullptr;
    ui->uiResult = nullptr;
    ui->uiScoreBoard = nullptr;
    ui->uiScoreOne = nullptr;
  }

  // A failing test shows the end of what the flow logged.
  ~MAR_FlowWorld() override {
    if (!HasFailure()) return;
    // Prints at most the last 60 lines: with 200 it starts at index 140. The comparison comes
    // first because the unsigned subtraction would wrap on a shorter log.
    for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i)
      std::cerr << log[i] << "\n";
  }

  // The "ste" values written, in order.
  std::vector<int> States() const {
    // Repeated writes of one status stay as separate entries, so a test can also see a state
    // written twice.
    std::vector<int> out;
    for (const auto& b : batches)
      if (b.state >= 0) out.push_back(b.state);
    return out;
  }
  // Searches from the newest batch and returns null when the state was never saved. The pointer
  // leads into `batches`, so a later save may invalidate it.
  const SavedBatch* LastBatchOf(int state) const {
    for (auto it = batches.rbegin(); it != batches.rend(); ++it)
      if (it->state == state) return &*it;
    return nullptr;
  }
  int State() const { return static_cast<int>(room->Status()); }
  bool StepUntilState(int state, int frames = 600) {
    return StepUntil([&] { return State() == state; }, frames);
  }
  // Adding 0.5 rounds to the nearest frame; a quotient of 29.9999 gives 30 steps, where plain
  // truncation would give 29.
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

  // What the master's buttons write.
  void PressMode(uint8_t modeId, std::vector<std::pair<uint8_t, std::vector<int32_t>>> roles = {}) {
    // Position in the list is the role index, and each pair holds the team and its actor numbers.
    // With an empty list only the mode and the status are set. One Save then sends the roles along
    // with the status that announces them.
    room->SetModeDataId(modeId);
    for (size_t r = 0; r < roles.size(); ++r) {
      room->SetRoleTeam(static_cast<int>(r), roles[r].first);
      room->SetRoleActorNumbers(static_cast<int>(r), roles[r].second);
    }
    room->SetStatus(MAR_MatchState::ModeSelected);
    room->Save();
  }
  // Same pairs as PressMode but without a mode, for the later step where roles follow a mode
  // already chosen.
  void PressRoles(std::vector<std::pair<uint8_t, std::vector<int32_t>>> roles) {
    for (size_t r = 0; r < roles.size(); ++r) {
      room->SetRoleTeam(static_cast<int>(r), roles[r].first);
      room->SetRoleActorNumbers(static_cast<int>(r), roles[r].second);
    }
    room->SetStatus(MAR_MatchState::RoleAssigned);
    room->Save();
  }
  void Write(MAR_MatchState state) {
    room->SetStatus(state);
    room->Save();
  }
};

}  // namespace martial::testing
