#include "ZBKSessionWorlds.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "frame/states/StateManager.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/flow/ZBKStateGameMain.h"
#include "games/zorbek/flow/ZBKStateGameResult.h"
#include "games/zorbek/flow/ZBKStatePirateAnimation.h"
#include "games/zorbek/flow/ZBKStateRuleSetting.h"
#include "games/zorbek/flow/ZBKStateThemeSelect.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"
#include "games/zorbek/views/ZBKThemeSelectCellView.h"
#include "games/zorbek/views/ZBKThemeSelectDialogView.h"
#include "games/zorbek/views/ZBKThemeSelectView.h"

namespace zorbek::testing {

using testsupport::Current;

ZBKSessionWorlds::ZBKSessionWorlds(bool inProcess)
    : SessionWorlds(
          {"zorbek", 3000, common::Constants::ApplicationID::Zorbek, "ZorbekScene", inProcess}) {
  owner.name = "owner";
  p1.name = "player1";
  p2.name = "player2";
  observer.name = "observer";
  owner.owner = true;
  observer.observer = true;
  UseSeats({&owner, &p1, &p2, &observer});
}

void ZBKSessionWorlds::LoadAll() {
  for (Seat* s : Everyone()) LoadGame(*s);
}

nlohmann::json ZBKSessionWorlds::OwnerRecord() {
  return In(owner, [] {
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    return data ? nlohmann::json::parse(data->Data().ToJson(), nullptr, false) : nlohmann::json();
  });
}

bool ZBKSessionWorlds::StartGame(Constants::GameMode mode) {
  if (!RunUntil([&] {
        auto* rule = Current<ZBKStateRuleSetting>(owner);
        return rule && rule->ModeView();
      }))
    return false;
  In(owner, [&] { Current<ZBKStateRuleSetting>(owner)->ModeSelected(mode); });
  int frames = 0;
  RunUntil([&] { return ++frames > 2; });
  return In(owner, [&] {
    auto* rule = Current<ZBKStateRuleSetting>(owner);
    if (!rule || !rule->RuleView()) return false;
    rule->RuleView()->OnClickGameStart();
    return true;
  });
}

Seat* ZBKSessionWorlds::CurrentSeat() {
  const int32_t id = In(owner, [] {
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    return data ? data->Data().CurrentOrderUserID() : 0;
  });
  for (Seat* s : Players())
    if (s->creds.id == id) return s;
  return nullptr;
}

bool ZBKSessionWorlds::ChooseTheme() {
  if (!RunUntil([&] { return AllIn<ZBKStateThemeSelect>(Everyone()); })) return false;
  Seat* seat = CurrentSeat();
  if (!seat) return false;
  // A hand taps what it sees: the list opens with the state's start.
  if (!RunUntil([&] {
        auto* state = Current<ZBKStateThemeSelect>(*seat);
        return state && state->ThemeView() && !state->ThemeView()->Cells().empty();
      }))
    return false;
  bool tapped = In(*seat, [&] {
    for (ZBKThemeSelectCellView* cell : Current<ZBKStateThemeSelect>(*seat)->ThemeView()->Cells())
      if (cell && cell->_button && cell->_button->interactable()) {
        cell->OnSelect();
        return true;
      }
    return false;
  });
  if (!tapped) return false;
  auto dialogOpen = [&](Seat& s) {
    return In(s, [&] {
      auto* state = Current<ZBKStateThemeSelect>(s);
      auto* view = state ? state->ThemeView() : nullptr;
      return view && view->_themeSelectDialogView &&
             view->_themeSelectDialogView->gameObject()->ActiveInHierarchy();
    });
  };
  if (!RunUntil([&] {
        for (Seat* s : Everyone())
          if (!dialogOpen(*s)) return false;
        return true;
      }))
    return false;
  In(*seat, [&] {
    Current<ZBKStateThemeSelect>(*seat)->ThemeView()->_themeSelectDialogView->OnClickDecision();
  });
  return RunUntil([&] { return AllIn<ZBKStateGameMain>(Everyone()); });
}

bool ZBKSessionWorlds::Stab() {
  if (!RunUntil([&] { return AllIn<ZBKStateGameMain>(Everyone()); })) return false;
  Seat* seat = CurrentSeat();
  if (!seat) return false;
  if (!RunUntil([&] {
        return In(*seat, [&] {
          auto* play = Current<ZBKStateGameMain>(*seat);
          return play && play->MainUI() && play->MainUI()->IsStabButtonShown();
        });
      }))
    return false;
  In(*seat, [&] {
    ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    for (const ZBKGameHoleData& hole : data->HoleDataList())
      if (hole.sword_id == 0) {
        barrel->SelectHole(hole.id);
        if (barrel->OnSelectHole) barrel->OnSelectHole(hole.id);
        break;
      }
    Current<ZBKStateGameMain>(*seat)->MainUI()->OnDownStab();
  });
  return RunUntil([&] {
    for (Seat* s : Everyone())
      if (Current<ZBKStateGameMain>(*s) || Current<ZBKStateThemeSelect>(*s)) return false;
    return true;
  });
}

int ZBKSessionWorlds::PlayToResult(int maxTurns) {
  for (int turn = 1; turn <= maxTurns; ++turn) {
    if (!RunUntil([&] {
          return AllIn<ZBKStateGameMain>(Everyone()) || AllIn<ZBKStateThemeSelect>(Everyone());
        }))
      return -1;
    const bool select = AllIn<ZBKStateThemeSelect>(Everyone());
    if (select && !ChooseTheme()) return -1;
    if (!Stab()) return -1;
    // The effect ends in the next turn or the result.
    if (!RunUntil([&] {
          return AllIn<ZBKStateGameResult>(Everyone()) || AllIn<ZBKStateGameMain>(Everyone()) ||
                 AllIn<ZBKStateThemeSelect>(Everyone());
        }))
      return -1;
    if (AllIn<ZBKStateGameResult>(Everyone())) return turn;
  }
  return -1;
}

int ZBKSessionWorlds::Sent(Seat& seat, Constants::NetworkDataType kind) {
  int n = 0;
  for (const auto& c : Commands())
    n += c.userId == seat.creds.id && c.channel == "Server" && c.message.is_object() &&
         c.message.value("network_data_type", -1) == static_cast<int>(kind);
  return n;
}

std::string ZBKSessionWorlds::DebugState() {
  std::string out;
  for (Seat* s : Everyone()) {
    engine::World::Scope scope(*s->world);
    StateManager* states = StateManager::Instance();
    StateBase* state = states ? states->CurrentState() : nullptr;
    out += "\n" + s->name + " " + (state ? state->gameObject()->Name() : "-");
  }
  return out;
}

}  // namespace zorbek::testing
