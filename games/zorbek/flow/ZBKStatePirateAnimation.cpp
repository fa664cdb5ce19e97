/*
 * Plays the drawn outcome held in PopupData and, on the device of the user it names, keeps sending
 * the request that ends the turn. Enabling the state sets up the barrel from the game record and
 * starts VfxCo, which waits for the barrel's effect, then for the lose effect where one applies,
 * and then loops over next(). The debug buttons stop that routine, put a new outcome into the same
 * record and start it again, so both paths share the record and the _vfxCo handle.
 */
#include "games/zorbek/flow/ZBKStatePirateAnimation.h"

#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "frame/content/AssetManager.h"
#include "frame/debug/DebugItemToggle.h"
#include "frame/debug/DebugMenu.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/barrel/ZBKVfxLose.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "server/UserDataManager.h"
#include "ui/kit/Theme.h"
#include "ui/kit/UiKit.h"

namespace zorbek {

using PopUpType = Constants::PiratePopUpType;

namespace {
// A wait made by a call: GCC mishandles a braced temporary awaited in place.
engine::WaitUntil Raised(std::shared_ptr<bool> flag) {
  // The predicate holds the flag by shared_ptr, as the effect's callback does, so the flag
  // outlives whichever of the two goes first, even when the routine is stopped midway.
  return engine::WaitUntil{[flag] { return *flag; }};
}
}  // namespace

bool ZBKStatePirateAnimation::IsDebugToggleOn() {
  DebugMenu* menu = DebugMenu::Instance();
  // The cast gives null for an item of another type under this name, so a missing menu, item or
  // toggle reads as off and the requests go out.
  auto* item =
      menu ? dynamic_cast<DebugItemToggle*>(menu->GetItemByName(DebugToggleName)) : nullptr;
  engine::ui::Toggle* toggle = item ? item->Toggle() : nullptr;
  return toggle && toggle->isOn();
}

void ZBKStatePirateAnimation::BuildDebugButtons(engine::GameObject* parent) {
  namespace kit = common::kit;
  const common::Theme& theme = common::Theme::Current();
  auto* root = kit::Node(parent, "DebugButtonRoot", {0, -780}, {1000, 120});
  engine::Ref<ZBKStatePirateAnimation> self = this;
  struct Entry {
    const char* label;
    void (ZBKStatePirateAnimation::*action)();
  };
  const Entry entries[] = {{"Reset", &ZBKStatePirateAnimation::OnClickDebugReset},
                           {"Popup", &ZBKStatePirateAnimation::OnClickDebugPopup},
                           {"Fake", &ZBKStatePirateAnimation::OnClickDebugFake},
                           {"Custom", &ZBKStatePirateAnimation::OnClickDebugCustomize}};
  // Four buttons 230 wide at a step of 250 have their centres at -375, -125, 125 and 375:
  // symmetric about the root, with gaps of 20.
  float x = -375;
  for (const Entry& e : entries) {
    auto* button = kit::MakeButton(root, e.label, e.label, theme.muted, {x, 0}, {230, 100}, 36);
    // The entry table is gone by the time of a click, so the handler keeps its own copy of the
    // method pointer.
    auto action = e.action;
    button->onClick
        .Connect([self, action] {
          if (auto* state = self.Get()) (state->*action)();
        })
        .Release();
    x += 250;
  }
  // The root stays hidden until OnEnable reads the toggle; flipping the toggle later does not show
  // it before the next enable.
  root->SetActive(false);
  _debugButtonRoot = root;
}

void ZBKStatePirateAnimation::OnEnable() {
  _requestsSent = 0;
  auto* data = ZBKGameDataManager::Instance();
  auto* barrel = ZBKBarrelManager::Instance();
  if (data && barrel) {
    ZBKGameData& record = data->Data();
    barrel->Init(record.NumberOfHoles(), record.PopupData().vibrationSeed, nullptr);
    barrel->UpdateSwords(record.HoleData());
  }
  _vfxCo = StartRoutine(VfxCo());
  if (_debugButtonRoot) _debugButtonRoot->SetActive(IsDebugToggleOn());
}

void ZBKStatePirateAnimation::OnDisable() { destroyLoseVfx(); }

void ZBKStatePirateAnimation::destroyLoseVfx() {
  if (ZBKVfxLose* vfx = _loseVfx.Get()) engine::Destroy(vfx->gameObject());
  _loseVfx = nullptr;
}

engine::Routine ZBKStatePirateAnimation::VfxCo() {
  auto* data = ZBKGameDataManager::Instance();
  auto* barrel = ZBKBarrelManager::Instance();
  if (!data || !barrel) co_return;
  // A copy, not a reference: Restart may write another outcome into the record, and this run must
  // finish with the one it started with.
  const ZBKGamePopUpData popup = data->Data().PopupData();
  auto done = std::make_shared<bool>(false);
  barrel->PlayPopupVfx(popup, [done] { *done = true; });
  co_await Raised(done);
  // The effect plays on each device, but just the one whose user the outcome names goes on to
  // send; the others end here.
  if (popup.user_id != common::UserDataManager::UserID()) co_return;
  if (popup.isPopUp) {
    // The lose effect belongs to the normal mode; the other modes hold for two seconds in all. If
    // the effect cannot be created, the routine skips its wait and still reaches the requests.
    if (data->Data().GameMode() == Constants::GameMode::NormalMode) {
      ZBKVfxLose::Register();
      const auto roots = UIRoots();
      engine::GameObject* parent = roots.empty() ? nullptr : roots.front();
      if (engine::GameObject* go =
              common::AssetManager::InstantiateByName(ZBKVfxLose::TemplateName, parent))
        _loseVfx = go->GetComponent<ZBKVfxLose>();
      if (ZBKVfxLose* vfx = _loseVfx.Get()) {
        auto dropped = std::make_shared<bool>(false);
        vfx->Play([dropped] { *dropped = true; });
        co_await Raised(dropped);
      }
      co_await engine::WaitSeconds{1};
    } else {
      co_await engine::WaitSeconds{1};
      co_await engine::WaitSeconds{1};
    }
  }
  // Repeats are harmless: the owner acts on the first and the state then leaves.
  while (!IsDebugToggleOn()) {
    // The toggle is read before each send, so with ResendSeconds at 1 the requests go at 0, 1,
    // 2... seconds after the effects, and switching the toggle on ends the routine at the next
    // pass.
    next();
    co_await engine::WaitSeconds{ResendSeconds};
  }
}

void ZBKStatePirateAnimation::next() {
  auto* data = ZBKGameDataManager::Instance();
  if (!data) return;
  ++_requestsSent;
  const ZBKGameData& record = data->Data();
  // No pop-up passes the turn on; a pop-up names the player whose turn it is as the loser. The
  // record is read again on each repeat.
  if (!record.PopupData().isPopUp)
    ZBKNetworkWrapper::NextUser();
  else
    ZBKNetworkWrapper::Result(record.CurrentOrderUserID(), record.SelectThemeID());
}

void ZBKStatePirateAnimation::OnClickDebugReset() {
  if (auto* barrel = ZBKBarrelManager::Instance()) barrel->Reset();
  // Stopped here so that a run still waiting on an effect cannot go on to send its request, or
  // overlap the run that Restart begins.
  _vfxCo.Stop();
  destroyLoseVfx();
}

void ZBKStatePirateAnimation::Restart(const ZBKGamePopUpData& popup) {
  if (auto* data = ZBKGameDataManager::Instance()) data->Data().SetPopupData(popup);
  _vfxCo = StartRoutine(VfxCo());
}

void ZBKStatePirateAnimation::OnClickDebugPopup() {
  OnClickDebugReset();
  if (auto* barrel = ZBKBarrelManager::Instance())
    Restart(barrel->CreateGamePopupDataRandom(common::UserDataManager::UserID(), true,
                                              PopUpType::None));
}

void ZBKStatePirateAnimation::OnClickDebugFake() {
  OnClickDebugReset();
  if (auto* barrel = ZBKBarrelManager::Instance())
    Restart(barrel->CreateGamePopupDataRandom(common::UserDataManager::UserID(), false,
                                              PopUpType::None));
}

void ZBKStatePirateAnimation::OnClickDebugCustomize() {
  OnClickDebugReset();
  auto* barrel = ZBKBarrelManager::Instance();
  if (!barrel) return;
  ZBKGamePopUpData popup = barrel->CreateGamePopupDataRandom(
      common::UserDataManager::UserID(), _debugPopupData.isPopUp, _debugPopupData.type);
  // A zero component means "keep the drawn value": setting {0, 5, 0} over a drawn {1, 2, 3} gives
  // {1, 5, 3}. An axis therefore cannot be forced to zero this way.
  auto over = [](ZBKVector3& drawn, const ZBKVector3& set) {
    if (set.x != 0) drawn.x = set.x;
    if (set.y != 0) drawn.y = set.y;
    if (set.z != 0) drawn.z = set.z;
  };
  over(popup.force, _debugPopupData.force);
  over(popup.torque, _debugPopupData.torque);
  Restart(popup);
}

}  // namespace zorbek
