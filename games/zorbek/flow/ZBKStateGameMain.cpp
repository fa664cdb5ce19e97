/*
 * Runs one turn at the barrel, both for the player on turn and for the clients that watch. The
 * player's button calls lead to a relay over the network and the same start, cancel and end steps
 * that receiverListener runs on the other clients. _stabbingMode ties it together: None allows
 * choosing a hole and turning the barrel, Stabbing lasts while the sword goes in, and Ending holds
 * until BeginTurn resets it. The finished stab is reported to the owner on a repeating timer,
 * which BeginTurn and OnDisable stop.
 */
#include "games/zorbek/flow/ZBKStateGameMain.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Timers.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/content/AssetManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/util/IfAlive.h"
#include "frame/util/TouchUtil.h"
#include "frame/bridge/VibrationWrapper.h"
#include "frame/debug/DebugMenu.h"
#include "games/zorbek/barrel/ZBKBarrelManager.h"
#include "games/zorbek/data/ZBKGameDataManager.h"
#include "games/zorbek/net/ZBKNetworkWrapper.h"
#include "games/zorbek/net/ZBKReceiverHandler.h"
#include "games/zorbek/views/ZBKGameMainUI.h"
#include "games/zorbek/views/ZBKOrderViewManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/audio/AudioManager.h"

namespace zorbek {

namespace {
bool IsObserver() {
  auto* app = common::ApplicationDataManager::Instance();
  return app && app->IsObserver();
}
std::optional<int32_t> Field(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int32_t>();
}
}  // namespace

// An order user id of 0 means nobody is on turn, so a client whose own id is still 0 does not take
// itself for the current player.
bool ZBKStateGameMain::IsMyTurn() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  const int32_t current = data ? data->Data().CurrentOrderUserID() : 0;
  return current != 0 && current == common::UserDataManager::UserID();
}

// Does not ask whose turn it is: waiting players may turn their barrel too, but observers may not,
// and it stays still during a stab.
bool ZBKStateGameMain::canRotateBarrel() const {
  return _stabbingMode == StabbingMode::None && !IsObserver();
}

void ZBKStateGameMain::Awake() {
  StateBase::Awake();
  AddDebugToggles();
}

// The barrel and the data are looked up when the toggle is flipped, not when it is added, so the
// marker follows whatever barrel exists then.
void ZBKStateGameMain::AddDebugToggles() {
  DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return;
  menu->AddToggle(
      "ハズレ表示",
      [](bool on) {
        ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
        ZBKGameDataManager* data = ZBKGameDataManager::Instance();
        if (!barrel || !data) return;
        if (on)
          barrel->DebugShowPopupMarker(data->Data().HoleData());
        else
          barrel->DebugHidePopupMarker();
      },
      "");
  menu->AddToggle(
      "振動SE(editor)", [](bool on) { common::VibrationWrapper::SetIsPlaySoundOnEditer(on); }, "");
  menu->AddToggle(
      "POPUPテスト", [](bool) {}, "");
}

void ZBKStateGameMain::OnEnable() {
  if (ZBKReceiverHandler* handler = ZBKReceiverHandler::Instance())
    _receiveConnection = handler->_onReceiveListener.Connect(
        common::IfAlive(this, &ZBKStateGameMain::receiverListener));
  // Connected before BeginTurn, which draws the current record itself; later changes then arrive
  // through this listener.
  if (ZBKGameDataManager* data = ZBKGameDataManager::Instance())
    _updateConnection = data->UpdateGameDataListener().Connect(common::IfAlive(
        this, [](ZBKStateGameMain& self, const ZBKGameData& r) { self.UIUpdate(r); }));
  BeginTurn();
  if (auto* background = BackgroundManager::Instance())
    background->ShowBackground(std::string(Constants::GAME_BG));
  if (auto* audio = common::AudioManager::Instance())
    if (!audio->IsPlayingBgm(Music)) audio->PlayBgm(Music, true);
}

// Shared by OnEnable and NextTurn. It has to undo whatever the previous turn left, because on
// NextTurn the screen, its UI and the barrel are still the old ones.
void ZBKStateGameMain::BeginTurn() {
  _endStabbing.Dispose();
  _endStabbingSent = 0;
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  if (!data) return;
  const ZBKGameData& record = data->Data();
  if (barrel) {
    // A player who left on its turn may have been mid-stab or had a hole selected.
    if (_stabbingMode != StabbingMode::None || barrel->IsStabbing())
      barrel->CancelStabbingSwordImmediately();
    barrel->DeselectHole();
    // Init comes before UpdateSwords, which then shows the swords of earlier turns from the record
    // on the prepared barrel.
    barrel->Init(record.NumberOfHoles(), record.PopupData().vibrationSeed,
                 common::IfAlive(this, &ZBKStateGameMain::OnSelectHole));
    barrel->UpdateSwords(data->Data().HoleData());
  }
  // Must be reset before UIUpdate below, which lets the player on turn select a hole and see the
  // button only in mode None.
  _stabbingMode = StabbingMode::None;
  // Zero stands for no earlier touch. The next Update then skips the rotation, so the barrel does
  // not jump by the whole distance from the screen corner to the finger.
  _prevTouchPosition = _touchPosition = {0, 0, 0};
  Init(record);
  UIUpdate(record);
  if (ZBKOrderViewManager* order = ZBKOrderViewManager::Instance()) order->Init(false);
}

// An existing UI is not built again, and the last stab hid its theme, so the theme has to be shown
// here explicitly.
void ZBKStateGameMain::NextTurn() {
  BeginTurn();
  showTheme();
}

void ZBKStateGameMain::OnDisable() {
  _receiveConnection.Disconnect();
  _updateConnection.Disconnect();
  _endStabbing.Dispose();
}

// Builds the UI once. UIUpdate calls it each time, so a UI that could not be created before gets
// another try, and an existing one is left alone.
void ZBKStateGameMain::Init(const ZBKGameData& record) {
  if (_gameMainUI) return;
  auto roots = UIRoots();
  engine::GameObject* go = common::AssetManager::InstantiateByName(
      MainUITemplate, roots.empty() ? nullptr : roots.front());
  _gameMainUI = go ? go->GetComponent<ZBKGameMainUI>() : nullptr;
  if (!_gameMainUI) return;
  engine::Ref<ZBKStateGameMain> self(this);
  _gameMainUI->Init(
      record,
      [self] {
        if (self) self->onDownStab();
      },
      [self] {
        if (self) self->onUpStab();
      });
}

void ZBKStateGameMain::UIUpdate(const ZBKGameData& record) {
  if (!gameObject()->ActiveInHierarchy() || !Enabled()) return;
  Init(record);
  ZBKGameMainUI* ui = _gameMainUI.Get();
  if (ui) ui->UIUpdate(record);
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  // On another's turn, selection and button are off. On the own turn they come on only in mode
  // None; during a stab both stay as they are, so a record update cannot reopen the selection
  // halfway.
  if (!IsMyTurn()) {
    if (barrel) barrel->SetSelectable(false);
    if (ui) ui->HideStabButton();
  } else if (_stabbingMode == StabbingMode::None) {
    if (barrel) barrel->SetSelectable(true);
    if (ui) {
      ui->ShowStabButton();
      // The button is visible but inactive until a hole is chosen; OnSelectHole activates it.
      if (!barrel || !barrel->IsSelectedHole()) ui->DeactivateStabButton();
    }
  }
  if (_stabbingMode != StabbingMode::None) hideTheme();
}

void ZBKStateGameMain::Update() {
  _prevTouchPosition = _touchPosition;
  _touchPosition = common::TouchUtil::GetTouchPosition();
  const bool origin = _prevTouchPosition.x == 0 && _prevTouchPosition.y == 0;
  // Only a single touch turns the barrel, by the negated horizontal step: a finger moving from x
  // 100 to 130 gives RotateBarrel(-30).
  if (common::TouchUtil::GetTouch() == 1 && canRotateBarrel() && !origin)
    if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance())
      barrel->RotateBarrel(-(_touchPosition.x - _prevTouchPosition.x));
}

void ZBKStateGameMain::OnSelectHole(int32_t holeID) {
  engine::Log::Info("OnSelectHole:" + std::to_string(holeID));
  if (NetworkManager* net = NetworkManager::Instance()) net->ZBKSelectHole(holeID, {});
  if (ZBKGameMainUI* ui = _gameMainUI.Get()) ui->ActivateStabButton();
}

// A press counts only in mode None, on the own turn and with a hole selected, so pressing again
// during a stab or its retreat starts nothing.
void ZBKStateGameMain::onDownStab() {
  if (_stabbingMode != StabbingMode::None || !IsMyTurn()) return;
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (!barrel || !data || !barrel->IsSelectedHole()) return;
  const int32_t hole = barrel->GetSelectedHoleID();
  const int32_t sword = data->Data().SelectSwordID();
  if (NetworkManager* net = NetworkManager::Instance()) net->ZBKStartStabbing(hole, sword, {});
  startStabbingSword(hole, sword);
}

// Letting go matters only while the sword is still going in. Once the mode is Ending the stab is
// final and a release changes nothing.
void ZBKStateGameMain::onUpStab() {
  if (_stabbingMode != StabbingMode::Stabbing || !IsMyTurn()) return;
  if (NetworkManager* net = NetworkManager::Instance()) net->ZBKCancelStabbing({});
  cancelStabbingSword();
}

void ZBKStateGameMain::startStabbingSword(int32_t holeID, int32_t swordID) {
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  if (!barrel) return;
  _stabbingMode = StabbingMode::Stabbing;
  barrel->SetSelectable(false);
  hideTheme();
  const bool mine = IsMyTurn();
  engine::Ref<ZBKStateGameMain> self(this);
  barrel->StartStabbingSword(mine, holeID, swordID, [self, mine, holeID, swordID] {
    // Only the player on turn finishes the stab from the animation; the others wait for the
    // EndStabbing message. The mode check drops a completion that arrives after the turn was
    // reset.
    if (!self || !mine || self->_stabbingMode != StabbingMode::Stabbing) return;
    self->endStabbingSword(holeID, swordID);
    self->SendEndStabbing(holeID);
  });
}

// Starting again replaces the running timer. With a delay of 0.5 and a period of 1, reports go out
// about 0.5, 1.5 and 2.5 seconds after the sword is in, and so on.
void ZBKStateGameMain::SendEndStabbing(int32_t holeID) {
  _endStabbing.Dispose();
  engine::Ref<ZBKStateGameMain> self(this);
  // A lost report would hold every client on this screen: it goes again until the owner's
  // broadcast takes everybody to the effect (the owner ignores repeats).
  _endStabbing =
      engine::rx::Timer(EndStabbingDelaySeconds, EndStabbingResendSeconds, [self, holeID](int64_t) {
        if (!self) return;
        ++self->_endStabbingSent;
        ZBKNetworkWrapper::EndStabbing(holeID);
      }).AddTo(this);
}

// The mode stays Stabbing until the barrel calls back, which keeps onDownStab closed while the
// sword moves out. Each client returns to None in its own callback; only the player on turn also
// reopens the selection and sends the stop.
void ZBKStateGameMain::cancelStabbingSword() {
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  if (!barrel) return;
  const bool mine = IsMyTurn();
  engine::Ref<ZBKStateGameMain> self(this);
  barrel->CancelStabbingSword([self, mine] {
    if (!self) return;
    self->_stabbingMode = StabbingMode::None;
    self->showTheme();
    if (!mine) return;
    if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance()) barrel->SetSelectable(true);
    if (NetworkManager* net = NetworkManager::Instance()) net->ZBKStopStabbing({});
  });
}

// The mode is set before the barrel is looked up, so the turn counts as ending even without one.
// It goes back to None in BeginTurn.
void ZBKStateGameMain::endStabbingSword(int32_t holeID, int32_t swordID) {
  _stabbingMode = StabbingMode::Ending;
  ZBKBarrelManager* barrel = ZBKBarrelManager::Instance();
  if (!barrel) return;
  barrel->DeselectHole();
  if (auto* audio = common::AudioManager::Instance()) audio->PlaySfx("gun-ready01");
  barrel->FixStabbingSword(holeID, swordID, {});
}

void ZBKStateGameMain::showTheme() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (data && data->Data().GameMode() == Constants::GameMode::SelectMode && _gameMainUI)
    _gameMainUI->ShowTheme();
}

void ZBKStateGameMain::hideTheme() {
  ZBKGameDataManager* data = ZBKGameDataManager::Instance();
  if (data && data->Data().GameMode() == Constants::GameMode::SelectMode && _gameMainUI)
    _gameMainUI->HideTheme();
}

void ZBKStateGameMain::receiverListener(Kind kind, const std::string& text) {
  // The player on turn has already done these steps locally, so replaying the relay would run them
  // twice.
  if (IsMyTurn()) return;
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // Unreadable text becomes an empty object: messages that need fields are then ignored, while
  // those without fields still work.
  const nlohmann::json message = j.is_object() ? j : nlohmann::json::object();
  switch (kind) {
    case Kind::SelectHole:
      if (auto hole = Field(message, "hole_id"))
        if (ZBKBarrelManager* barrel = ZBKBarrelManager::Instance()) barrel->SelectHole(*hole);
      break;
    case Kind::StartStabbing: {
      auto hole = Field(message, "hole_id");
      auto sword = Field(message, "sword_id");
      if (hole && sword) startStabbingSword(*hole, *sword);
      break;
    }
    case Kind::CancelStabbing:
      cancelStabbingSword();
      break;
    case Kind::EndStabbing:
      // Hole and sword come from the record, not from the message, so the record must already hold
      // this stab when the listener runs.
      if (ZBKGameDataManager* data = ZBKGameDataManager::Instance())
        endStabbingSword(data->Data().SelectHoleID(), data->Data().SelectSwordID());
      break;
    default:
      break;
  }
}

}  // namespace zorbek
