#pragma once
// Seats of martial against the local game server and a room service (in process or on
// loopback), each its own player instance stepped on one clock. Each seat holds what the game
// screen holds: martial's facade, the match controller's asset with its flow, and a game
// controller with its stage; the flow launches as the game screen launches it. With `versus`
// the seats are two host sessions of two; otherwise one session of four plays a friend match.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../flow/MAR_FlowWorld.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "frame/data/ApplicationDataManager.h"
#include "games/martial/core/MAR_RoomProperties.h"
#include "games/martial/core/MAR_Util.h"
#include "games/martial/flow/Constants.h"
#include "games/martial/flow/MAR_FlowContent.h"
#include "games/martial/flow/MAR_GameDataManager.h"
#include "games/martial/flow/MAR_HostMessages.h"
#include "games/martial/flow/MAR_ReceiverHandler.h"
#include "games/martial/flow/MAR_UIDebugTool.h"
#include "games/martial/flow/MAR_UISettings.h"
#include "games/martial/flow/MAR_VersusModeFlow.h"
#include "games/martial/screens/MAR_UIController.h"
#include "games/martial/screens/MAR_UIDialog.h"
#include "games/martial/screens/MAR_UIGame.h"
#include "games/martial/screens/MAR_UIMatchResult.h"
#include "games/martial/screens/MAR_UIMatchmaking.h"
#include "games/martial/world/MAR_GameController.h"
#include "games/martial/world/MAR_Stage.h"
#include "platform/realtime/RoomClient.h"
#include "rooms/PhotonGameDataManager.h"
#include "rooms/PhotonManager.h"
#include "rooms/PhotonScene.h"
#include "support/SeatRoomService.h"
#include "support/SessionWorlds.h"
#include "ui/kit/UiKit.h"

namespace martial::testing {

using testsupport::Seat;
using State = MAR_MatchState;

struct MAR_VersusWorlds : testsupport::SessionWorlds {
  // What one seat runs.
  struct Player {
    Seat* seat = nullptr;
    MAR_Util* util = nullptr;
    MAR_UIController* ui = nullptr;
    MAR_RoomProperties* room = nullptr;
    MAR_GameController* game = nullptr;
    MAR_VersusModeFlow* flow = nullptr;
    int reloads = 0;                 // scene reloads asked for by a new match
    std::vector<int> statesWritten;  // every "ste" this seat saved
    bool closed = false;             // its window is gone
    // The scene root's host glue: the command channel's messages reach the matchmaking.
    MAR_HostMessages host;
    engine::Connection onReceive;
  };

  MAR_VersusWorlds(bool loopback, bool versus)
      : SessionWorlds({"martial_versus", 3000, common::Constants::ApplicationID::Martial,
                       "MartialScene", !loopback}),
        versus_(versus),
        rooms_(loopback) {
    owner.owner = true;
    if (versus) {
      owner2.owner = true;
      owner2.sessionGroup = member2.sessionGroup = 1;
    }
    UseSeats({&owner, &member, &owner2, &member2});
    previousPoints_ = Constants::VERSUS_POINTS_NEEDED_TO_WIN();
    logs_ = engine::Log::Listen([this](engine::LogLevel, std::string_view text) {
      auto& lines = log[engine::World::Current().Name()];
      lines.emplace_back(text);
      if (lines.size() > 4000) lines.erase(lines.begin());
    });
  }
  ~MAR_VersusWorlds() { Constants::SetVersusModePointsNeededToWin(previousPoints_); }

  // Servers up, every seat built; the owner's seat launches first and has its room before
  // the others launch (two owners looking at once would each make a room). True once every
  // seat is matched.
  // `beforeLaunch` runs once the servers are up, before any seat asks them anything.
  bool Start(const std::function<void()>& beforeLaunch = {}) {
    if (!SetUp() || !rooms_.Start(driver.clock())) return false;
    if (beforeLaunch) beforeLaunch();
    MAR_FlowContent::Register();
    MAR_FlowContent::ModeDataJson() = MartialDataText("MARModeData.json");
    MAR_FlowContent::RuleDataJson() = MartialDataText("MARRuleData.json");
    MAR_FlowContent::StageDataJson() = MartialDataText("MARStageData.json");
    for (Seat* seat : Seats()) Build(*seat);
    Launch(owner);
    if (!RunUntil([&] { return platform::RoomClient::Of(*owner.world).InRoom(); })) return false;
    if (!secondSessionLater) {
      for (Seat* seat : {&member, &owner2, &member2}) Launch(*seat);
      return AllMatched();
    }
    Launch(member);
    return RunUntil([&] { return platform::RoomClient::Of(*member.world).InRoom(); });
  }
  // The second session's seats, the first one's room already made.
  bool LaunchSecondSession() {
    Launch(owner2);
    Launch(member2);
    return AllMatched();
  }
  bool AllMatched() {
    return RunUntil([&] {
      for (Seat* seat : Seats())
        if (!In(*seat, [] { return common::PhotonManager::Instance()->IsMatched(); })) return false;
      return true;
    });
  }

  void Build(Seat& seat) {
    Player& p = players[&seat];
    p.seat = &seat;
    In(seat, [&] {
      auto* app = common::ApplicationDataManager::Instance();
      app->SetEnv("development");
      app->SetMatchingMode(versus_ ? common::Constants::MatchingMode::Versus
                                   : common::Constants::MatchingMode::Friend);
      rooms_.Connect(seat);
      common::PhotonSceneSupport::CreateManager(common::PhotonSceneSupport::kDefaultManagerTemplate,
                                               nullptr);
      MAR_GameDataManager::Ensure();
      auto* scene = engine::GameObject::Create("MartialScene");
      p.util = scene->AddComponent<MAR_Util>();
      p.onReceive = scene->AddComponent<MAR_ReceiverHandler>()->_onReceiveListener.Connect(
          [&p](Constants::NetworkDataType type, const std::string& data) {
            p.host.ReceiverListener(type, data);
          });
      auto* root = MAR_FlowContent::BuildMatchController(nullptr);
      p.ui = root->GetComponent<MAR_UIController>();
      p.room = root->GetComponent<MAR_RoomProperties>();
      p.flow = root->GetComponent<MAR_VersusModeFlow>();
      if (p.flow) p.flow->reloadScene = [&p] { ++p.reloads; };
      p.room->onSave = [&p](const platform::RoomProperties& batch) {
        auto it = batch.find(MAR_RoomProperties::KeyStatus);
        if (it == batch.end()) return;
        if (const int32_t* s = it->second.Get<int32_t>()) p.statesWritten.push_back(*s);
      };
      auto* world = engine::GameObject::Create("MAR_GameController");
      p.game = world->AddComponent<MAR_GameController>();
      p.game->stage = engine::GameObject::Create("MAR_Stage", world)->AddComponent<MAR_Stage>();
      return 0;
    });
  }

  void Launch(Seat& seat) {
    Player& p = players[&seat];
    In(seat, [&] {
      p.game->Launch();
      return 0;
    });
  }

  // The debug tool of a seat's settings: play seconds and the points that win.
  void SetDebug(Seat& seat, const char* seconds, const char* points) {
    In(seat, [&] {
      MAR_UIDebugTool* tool = players[&seat].ui->uiSettings->uiDebugTool.Get();
      tool->secToggle->SetIsOn(true);
      tool->secField->SetText(seconds);
      tool->matchWinToggle->SetIsOn(true);
      tool->matchWinField->SetText(points);
      return 0;
    });
  }

  std::vector<Player*> Open() {
    std::vector<Player*> out;
    for (Seat* seat : Seats())
      if (!players[seat].closed) out.push_back(&players[seat]);
    return out;
  }
  bool IsMaster(Seat& seat) {
    return In(seat, [] { return platform::RoomClient::Of(engine::World::Current()).IsMasterClient(); });
  }
  Player& Master() {
    for (Player* p : Open())
      if (IsMaster(*p->seat)) return *p;
    return players[&owner];
  }
  State StatusOf(Player& p) {
    return In(*p.seat, [&] { return p.room->Status(); });
  }
  bool AllIn(State state, int frames = 3000) {
    return RunUntil(
        [&] {
          for (Player* p : Open())
            if (StatusOf(*p) != state) return false;
          return true;
        },
        frames);
  }
  // The master's staged write, saved.
  template <class F>
  void MasterWrites(F&& stage) {
    Player& m = Master();
    In(*m.seat, [&] {
      stage(*m.room);
      m.room->Save();
      return 0;
    });
  }
  int TeamOf(Seat& seat) {
    return In(seat, [] { return common::PhotonGameDataManager::Instance()->CurrentTeamId(); });
  }
  MAR_UIMatchResult* MatchResultOf(Player& p) {
    return dynamic_cast<MAR_UIMatchResult*>(p.ui->uiMatchResult.Get());
  }
  bool MatchResultShown(Player& p) {
    MAR_UIMatchResult* screen = MatchResultOf(p);
    return In(*p.seat, [&] { return screen && screen->gameObject()->ActiveInHierarchy(); });
  }
  bool DialogShows(Player& p, const std::string& key) {
    return In(*p.seat, [&] {
      MAR_UIDialog* dialog = p.ui->uiDialog.Get();
      return dialog && dialog->gameObject()->ActiveInHierarchy() &&
             dialog->label->text() == common::kit::Translate(key);
    });
  }
  // The outcomes a seat posted to the matching API, in order.
  std::vector<std::string> PostedResults(Seat& seat) {
    std::vector<std::string> out;
    for (const auto& r : RequestsOf(seat, "POST", "/result")) {
      auto body = nlohmann::json::parse(r.body, nullptr, false);
      out.push_back(body.is_object() ? body["matching_game"].value("result", "") : "?");
    }
    return out;
  }
  // The window goes: its room socket dies and the instance stops.
  void CloseWindow(Seat& seat) {
    rooms_.DropClient(seat);
    driver.Detach(*seat.world);
    players[&seat].closed = true;
  }
  bool DropRoomSocket(Seat& seat) { return rooms_.DropClient(seat); }

  Seat owner = testsupport::MakeSeat("owner"), member = testsupport::MakeSeat("member"),
       owner2 = testsupport::MakeSeat("owner2"), member2 = testsupport::MakeSeat("member2");
  std::map<Seat*, Player> players;
  // Start launches the first session alone; LaunchSecondSession brings the other.
  bool secondSessionLater = false;
  std::map<std::string, std::vector<std::string>> log;  // each instance's lines

  // Each seat's state and last log lines, for a failure's message.
  std::string Describe(size_t lines = 25) {
    std::string out;
    for (Seat* seat : Seats()) {
      Player& p = players[seat];
      out += "\n== " + seat->name + " ste=" + std::to_string(static_cast<int>(StatusOf(p))) +
             (p.closed ? " (closed)" : "") + " now=" + std::to_string(Now()) + " server=" +
             std::to_string(In(*seat, [] {
               return platform::RoomClient::Of(engine::World::Current()).ServerTimestamp();
             })) +
             " stm=" + std::to_string(In(*seat, [&] { return p.room->StartTime(); })) +
             " hud=" + In(*seat, [&] {
               MAR_UIGame* hud = p.ui->uiGame.Get();
               if (!hud) return std::string("none");
               return std::string(hud->gameObject()->ActiveInHierarchy() ? "on" : "off") +
                      " content=" + (hud->content->ActiveSelf() ? "on" : "off") +
                      " counting=" + (hud->isCountDownActive ? "yes" : "no") + " limit=" +
                      std::to_string(hud->timeLimit) + " label=" + hud->timeLimitLabel->text() +
                      " playing=" + (p.ui->isPlaying ? "yes" : "no");
             }) + "\n";
      const auto& l = log[seat->name];
      std::ofstream file(outputDir + "/" + seat->name + ".log");
      for (const auto& line : l) file << line << "\n";
      for (size_t i = l.size() > lines ? l.size() - lines : 0; i < l.size(); ++i)
        out += "  " + l[i] + "\n";
    }
    return out;
  }

 private:
  bool versus_;
  testsupport::SeatRoomService rooms_;
  int previousPoints_ = Constants::DefaultVersusPointsNeededToWin;
  engine::Connection logs_;
};

}  // namespace martial::testing
