/*
 * Drives a whole barrel game from the outside by running code inside one seat's world at a time
 * and waiting between steps for all the seats to catch up. The owner's record decides whose turn
 * it is; that seat then acts through its own views, camera and event system, and the helpers wait
 * until the seats in `present` have followed. A game runs from loading to the rules, then through
 * turns of an optional theme choice and a stab, until the result. Steps report a stall by return
 * value, some also leaving the reason in `failure`, which the debug text prints first.
 */
#include "ZBKSessionWorlds.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "frame/scenes/FadeManager.h"
#include "frame/states/StateManager.h"
#include "frame/util/Util.h"
#include "games/zorbek/barrel/ZBKBarrel.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKHole.h"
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

// Each seat gets its own seed, counted up in the order of Everyone(): with 977 the owner has 977,
// the players 978 and 979, the observer 980. Changing that order changes the games the tests play.
// Seeding comes after the base's set-up, because it runs inside the seats' worlds.
bool ZBKSessionWorlds::SetUp(uint32_t seed) {
  if (!SessionWorlds::SetUp()) return false;
  // Over loopback the server keeps its own time: the game is not repeatable there anyway.
  if (inProcess)
    for (Seat* s : Everyone()) In(*s, [&] { common::Util::SetRandomSeed(seed++); });
  return true;
}

void ZBKSessionWorlds::LoadAll() {
  for (Seat* s : Everyone()) LoadGame(*s);
}

// Parsing is told not to throw, so text that is not JSON gives a discarded value; without a data
// manager the result is a null value. Callers that index into it need a loaded owner.
nlohmann::json ZBKSessionWorlds::OwnerRecord() {
  return In(owner, [] {
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    return data ? nlohmann::json::parse(data->Data().ToJson(), nullptr, false) : nlohmann::json();
  });
}

// Returns once the start button's handler has been called, without waiting for the seats to leave
// the rules; the next helper does that waiting.
bool ZBKSessionWorlds::StartGame(Constants::GameMode mode) {
  if (!RunUntil([&] {
        auto* rule = Current<ZBKStateRuleSetting>(owner);
        return rule && rule->ModeView();
      }))
    return false;
  In(owner, [&] { Current<ZBKStateRuleSetting>(owner)->ModeSelected(mode); });
  // The condition first holds on its third check (3 > 2), so the worlds run on a little between
  // the choice of mode and the look at the rule view, which has to exist by then.
  int frames = 0;
  RunUntil([&] { return ++frames > 2; });
  return In(owner, [&] {
    auto* rule = Current<ZBKStateRuleSetting>(owner);
    if (!rule || !rule->RuleView()) return false;
    rule->RuleView()->OnClickGameStart();
    return true;
  });
}

// Only the players are searched, so the observer is never returned. An id that matches none of
// them, such as the 0 used when there is no data manager, gives null.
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
  if (!RunUntil([&] { return AllIn<ZBKStateThemeSelect>(present); })) return false;
  Seat* seat = CurrentSeat();
  if (!seat) return false;
  // A hand taps what it sees: the list opens with the state's start.
  if (!RunUntil([&] {
        auto* state = Current<ZBKStateThemeSelect>(*seat);
        return state && state->ThemeView() && !state->ThemeView()->Cells().empty();
      }))
    return false;
  // Goes through the cells in list order and selects the first whose button is interactable; false
  // means that no cell could be chosen.
  auto tap = [&] {
    return In(*seat, [&] {
      for (ZBKThemeSelectCellView* cell : Current<ZBKStateThemeSelect>(*seat)->ThemeView()->Cells())
        if (cell && cell->_button && cell->_button->interactable()) {
          cell->OnSelect();
          return true;
        }
      return false;
    });
  };
  auto dialogOpen = [&](Seat& s) {
    return In(s, [&] {
      auto* state = Current<ZBKStateThemeSelect>(s);
      auto* view = state ? state->ThemeView() : nullptr;
      return view && view->_themeSelectDialogView &&
             view->_themeSelectDialogView->gameObject()->ActiveInHierarchy();
    });
  };
  // The dialog has to be open on every present seat, not just on the one that tapped, so this also
  // proves that the opening reached the others.
  auto allOpen = [&] {
    for (Seat* s : present)
      if (!dialogOpen(*s)) return false;
    return true;
  };
  // A hand whose tap shows nothing taps again a moment later.
  bool open = false;
  for (int attempt = 0; attempt < 3 && !open; ++attempt) {
    if (!tap()) {
      failure = seat->name + " found no theme to tap";
      return false;
    }
    open = RunUntil(allOpen, 90);
  }
  if (!open) {
    failure = seat->name + " tapped " +
              std::to_string(Sent(*seat, Constants::NetworkDataType::OpenThemeConfirmDialog)) +
              " times; ";
    for (Seat* s : present)
      if (!dialogOpen(*s)) failure += s->name + " never showed the theme dialog; ";
    return false;
  }
  // Only the seat on turn confirms; the other seats must reach the play screen by following it.
  In(*seat, [&] {
    Current<ZBKStateThemeSelect>(*seat)->ThemeView()->_themeSelectDialogView->OnClickDecision();
  });
  return RunUntil([&] { return AllIn<ZBKStateGameMain>(present); });
}

// The order matters: the button must be shown and the fade gone before the click, a hole must be
// selected before the press, and the press is held until the seats have moved on.
bool ZBKSessionWorlds::Stab() {
  if (!RunUntil([&] { return AllIn<ZBKStateGameMain>(present); })) return false;
  Seat* seat = CurrentSeat();
  if (!seat) return false;
  if (!RunUntil([&] {
        return In(*seat, [&] {
          auto* play = Current<ZBKStateGameMain>(*seat);
          // A hand waits for the fade: its overlay takes every touch while it is on.
          FadeManager* fade = FadeManager::Instance();
          return play && play->MainUI() && play->MainUI()->IsStabButtonShown() &&
                 !(fade && fade->IsOverlayOn());
        });
      })) {
    failure = seat->name + " never saw the stab button";
    return false;
  }
  if (ClickNearestFreeHole(*seat) == 0) return false;
  TouchStabButton(*seat, true);
  // One check must find all present seats off both screens at once. The theme screen counts as not
  // having left, since a seat there is already in a turn's opening and not in the effect.
  const bool left = RunUntil([&] {
    for (Seat* s : present)
      if (Current<ZBKStateGameMain>(*s) || Current<ZBKStateThemeSelect>(*s)) return false;
    return true;
  });
  // Released whether or not the wait succeeded, so that a stall does not leave the pointer held
  // down.
  TouchStabButton(*seat, false);
  if (!left) failure = seat->name + "'s stab left some seat on the play screen";
  return left;
}

// Holes with a sword are passed over: with distances 3 (taken), 5 and 4, the one at 4 is clicked.
// The returned id is read back from the barrel after the click, so it tells what was really
// selected rather than what was aimed at.
int32_t ZBKSessionWorlds::ClickNearestFreeHole(Seat& seat) {
  return In(seat, [&]() -> int32_t {
    ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
    ZBKGameDataManager* data = ZBKGameDataManager::Instance();
    if (!barrel || !barrel->Barrel() || !barrel->_camera || !data) return 0;
    const engine::Vec3 eye = barrel->_camera->transform().Position();
    engine::Vec3 best{};
    float bestDistance = 1e9f;
    for (const ZBKGameHoleData& hole : data->HoleDataList()) {
      ZBKHole* h = barrel->Barrel()->GetHole(hole.id);
      if (hole.sword_id != 0 || !h) continue;
      const engine::Vec3 at = h->gameObject()->transform().Position();
      const float d = (at - eye).Length();
      if (d < bestDistance) bestDistance = d, best = at;
    }
    if (bestDistance == 1e9f) return 0;
    const engine::Vec2 at = barrel->_camera->WorldToScreenPoint(best);
    engine::ui::EventSystem::Current().SimulateClick(at);
    // Nothing was selected, so the objects under the click point are listed by name, which shows
    // what may have taken the click instead of the hole.
    if (barrel->GetSelectedHoleID() == 0) {
      std::vector<engine::ui::RaycastResult> hits;
      engine::ui::EventSystem::Current().RaycastEvery(at, hits);
      failure =
          seat.name + " clicked (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "):";
      for (const auto& hit : hits)
        failure += " " + (hit.gameObject ? hit.gameObject.Get()->Name() : std::string("?"));
    }
    return barrel->GetSelectedHoleID();
  });
}

void ZBKSessionWorlds::TouchStabButton(Seat& seat, bool down) {
  In(seat, [&] {
    auto* play = Current<ZBKStateGameMain>(seat);
    ZBKGameMainUI* ui = play ? play->MainUI() : nullptr;
    // Used when the button cannot be found, as on a release after the seat has left the play
    // screen: the pointer still has to go up somewhere.
    engine::Vec3 at{540, 300, 0};
    if (ui && ui->_stabButton) at = ui->_stabButton->transform().Position();
    using Phase = engine::input::PointerInput::Phase;
    engine::ui::EventSystem::Current().Simulate(down ? Phase::Down : Phase::Up, {at.x, at.y});
  });
}

// The turn number doubles as the count of stabs, since each pass makes exactly one: a result after
// the third stab returns 3. Running through maxTurns without a result also gives -1.
int ZBKSessionWorlds::PlayToResult(int maxTurns) {
  for (int turn = 1; turn <= maxTurns; ++turn) {
    if (!RunUntil([&] {
          return AllIn<ZBKStateGameMain>(present) || AllIn<ZBKStateThemeSelect>(present);
        }))
      return -1;
    const bool select = AllIn<ZBKStateThemeSelect>(present);
    if (select && !ChooseTheme()) return -1;
    if (!Stab()) return -1;
    // The effect ends in the next turn or the result.
    if (!RunUntil([&] {
          return AllIn<ZBKStateGameResult>(present) || AllIn<ZBKStateGameMain>(present) ||
                 AllIn<ZBKStateThemeSelect>(present);
        }))
      return -1;
    if (AllIn<ZBKStateGameResult>(present)) return turn;
  }
  return -1;
}

// Counts the seat's commands on the "Server" channel, a repeated send counting again. Messages
// that are not objects are skipped first because value() throws on them; one without a type reads
// as -1.
int ZBKSessionWorlds::Sent(Seat& seat, Constants::NetworkDataType kind) {
  int n = 0;
  for (const auto& c : Commands())
    n += c.userId == seat.creds.id && c.channel == "Server" && c.message.is_object() &&
         c.message.value("network_data_type", -1) == static_cast<int>(kind);
  return n;
}

std::string ZBKSessionWorlds::DebugState() {
  std::string out = failure;
  for (Seat* s : Everyone()) {
    // Instance() below must be looked up inside this seat's world. The state is taken straight
    // from the manager, so it is printed whatever its type, with "-" when there is none.
    engine::World::Scope scope(*s->world);
    StateManager* states = StateManager::Instance();
    StateBase* state = states ? states->CurrentState() : nullptr;
    out += "\n" + s->name + " " + (state ? state->gameObject()->Name() : "-");
    if (auto* play = dynamic_cast<ZBKStateGameMain*>(state))
      out += " mode " + std::to_string(static_cast<int>(play->Mode()));
  }
  return out;
}

}  // namespace zorbek::testing
