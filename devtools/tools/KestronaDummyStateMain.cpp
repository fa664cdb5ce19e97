/*
 * Drives the harness screen from application choice to game start. firstRun fills the application
 * list, picks the player and sets up the network; then createRoomRoutine resets the server side
 * and lists the chat groups, joinRoomRoutine enters one, and startRoutine checks the members and
 * leads to handOver. Each routine sends a request, waits until its callback has stored the reply,
 * and goes on from there. _isBusy keeps user actions from overlapping: the entry points refuse
 * while it is set, and a warning's completion clears it.
 */
#include "devtools/tools/KestronaDummyStateMain.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "boot/Entry.h"
#include "devtools/tools/KestronaDummyAppItem.h"
#include "devtools/tools/KestronaDummyCredentials.h"
#include "devtools/tools/KestronaDummyRoomItem.h"
#include "devtools/tools/StandAloneMatchingMode.h"
#include "devtools/tools/TestSceneHandOver.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "frame/data/ApplicationDataManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/dialog/DialogDummyWarning.h"
#include "ui/dialog/DialogManager.h"

using common::ApplicationDataManager;
using common::UserDataManager;

namespace {
// Tints for the application rows: setApplication gives the first to the chosen row and the second
// to the others.
constexpr engine::Color kSelected{1, 0, 0, 1};
constexpr engine::Color kUnselected{1, 1, 1, 1};

// The routines below name their awaiters: g++ 12 destroys a temporary with captures in a
// co_await expression twice.

// A reply that a routine waits for. Shared with the request's callback, so a reply that comes
// after the routine has ended (the scene changed) writes into nothing of the routine's.
template <class T>
struct Pending {
  // Polled by the routine's WaitUntil; it stays true until the reply has been stored.
  bool waiting = true;
  T value{};
  // The value is stored before the flag drops, so a routine that sees waiting == false can read
  // the reply.
  void Arrive(T v) {
    value = std::move(v);
    waiting = false;
  }
};
}  // namespace

// Returns the screen to "no room joined" whenever it is enabled. A group ID of -1 makes the start
// buttons' handlers refuse. The lists and _firstRunDone are kept, so the first-run set-up is not
// repeated.
void KestronaDummyStateMain::OnEnable() {
  StateBase::OnEnable();
  _isBusy = false;
  _groupID = -1;
  _userIDs.clear();
  if (auto* buttons = _buttonRootObject.Get()) buttons->SetActive(false);
}

void KestronaDummyStateMain::Start() { firstRun(); }

// Called from both Start and OnStartAnimationComplete; whichever comes first does the work, and
// the flag turns the later call into a no-op.
void KestronaDummyStateMain::firstRun() {
  if (_firstRunDone) return;
  _firstRunDone = true;
  _startUpSO = common::ApplicationStartUpDataSO::Load();

  _appList.clear();
  DestroyChildren(_appContentRoot.Get());
  if (_startUpSO && _appItemPrefab) {
    for (const auto& [id, record] : _startUpSO->Data.Entries()) {
      auto* go = _appItemPrefab->Instantiate(_appContentRoot.Get());
      auto* item = go ? go->GetComponent<KestronaDummyAppItem>() : nullptr;
      if (!item) continue;
      _appList.emplace_back(item);
      // The item's callback holds a checked reference, so a click that outlives this state is
      // ignored.
      item->Init(id, record.name, [self = engine::Ref<KestronaDummyStateMain>(this)](auto appID) {
        if (auto* state = self.Get()) state->setApplication(appID);
      });
    }
  }

  auto* app = ApplicationDataManager::Instance();
  const KestronaUnityEnvData* env =
      app && app->KestronaUnityEnv() ? &*app->KestronaUnityEnv() : nullptr;
  ApplicationID selected = env ? env->defaultAppID : ApplicationID::None;
  // Without an environment, or with one that names no default, the choice falls back to this
  // application so that something is selected.
  if (selected == ApplicationID::None) selected = ApplicationID::LoomLet;
  setApplication(selected);
  auto appItems = AppList();
  // With a single item nothing needs scrolling, and the division by size - 1 below would divide by
  // zero.
  if (appItems.size() > 1) {
    auto it = std::find_if(appItems.begin(), appItems.end(),
                           [selected](auto* item) { return item->Id() == selected; });
    if (it != appItems.end()) {
      // For five items with the selected one at index 1, this is 1 / 4 = 0.25, and the scroll
      // position becomes 0.75.
      float position = static_cast<float>(it - appItems.begin()) / (appItems.size() - 1);
      // The list runs top to bottom, a vertical scroll position bottom to top.
      if (auto* scroll = _appScrollBar.Get()) scroll->SetVerticalNormalizedPosition(1 - position);
    }
  }
  if (!getCurrentApplicationData())
    engine::Log::Error("KestronaDummy: no start-up record for app " +
                       std::to_string(static_cast<int>(selected)));

  // _hasPlayer records the outcome for later: without a player the network is not initialised
  // here, and OnStartAnimationComplete and leaveRoom stop before any request.
  const KestronaUnityEnvDummyPlayerData* player = app ? app->SelectPlayer() : nullptr;
  _hasPlayer = player != nullptr;
  if (!player) {
    engine::Log::Error("KestronaDummy: no dummy player is selected");
    if (auto* text = _userNameText.Get()) text->SetText("(no dummy player)");
    return;
  }
  // Copied, because the environment is loaded again below and the routines need the player's ID
  // long after this method.
  _playerData = *player;
  if (_playerData.token.empty() && !KestronaDummyCredentials::Complete(_playerData))
    engine::Log::Warning("KestronaDummy: no token for dummy player " +
                         std::to_string(_playerData.id) + " in " +
                         KestronaDummyCredentials::SettingsFile());
  if (auto* text = _userNameText.Get()) text->SetText(_playerData.name);
  UserDataManager::SetUserID(_playerData.id);

  // The environment is read afresh after this load, not through `env`, which was taken before it.
  app->LoadKestronaUnityEnv();
  std::string server;
  if (app->KestronaUnityEnv()) server = app->KestronaUnityEnv()->StandAloneURL().value_or("");
  if (server.empty()) engine::Log::Error("KestronaDummy: no stand-alone server address");
  if (auto* net = NetworkManager::Instance())
    net->Init(server, _playerData.token, _playerData.device_id, "", "", "");
}

// Used for the initial choice and for clicks on a row. The ID is set even when no start-up record
// exists; the title is then blank, and getCurrentApplicationData returns null.
void KestronaDummyStateMain::setApplication(ApplicationID appID) {
  if (auto* app = ApplicationDataManager::Instance()) app->SetApplicationID(appID);
  const auto* record = _startUpSO ? _startUpSO->Data.TryGetValue(appID) : nullptr;
  if (auto* title = _titleText.Get()) title->SetText(record ? record->name : std::string());
  for (auto* item : AppList()) item->SetColor(item->Id() == appID ? kSelected : kUnselected);
}

const KestronaDummyStateMain::StartUpData* KestronaDummyStateMain::getCurrentApplicationData()
    const {
  auto* app = ApplicationDataManager::Instance();
  if (!app || !_startUpSO) return nullptr;
  return _startUpSO->Data.TryGetValue(app->ApplicationID());
}

void KestronaDummyStateMain::OnStartAnimationComplete() {
  // Makes sure the player and the network are set up even if the animation ends before Start has
  // run.
  firstRun();
  if (!_hasPlayer) return;  // nothing can be asked of the server without a player
  _isBusy = true;
  // The completion runs once the room list is built and enters the first room whose name equals
  // autoJoinRoom. An empty name means no automatic join.
  StartRoutine(createRoomRoutine([self = engine::Ref<KestronaDummyStateMain>(this)] {
    auto* state = self.Get();
    auto* app = ApplicationDataManager::Instance();
    if (!state || !app || !app->KestronaUnityEnv()) return;
    const std::string& name = app->KestronaUnityEnv()->autoJoinRoom;
    if (name.empty()) return;
    for (auto* item : state->RoomList()) {
      if (item->Data().name == name) {
        state->joinRoom(item);
        return;
      }
    }
  }));
}

void KestronaDummyStateMain::createRooms(std::function<void()> onComplete) {
  _isBusy = true;
  StartRoutine(createRoomRoutine(std::move(onComplete)));
}

// Resets the player's state on the server, then fetches the chat groups and rebuilds the room
// list. The fetch waits for the reset's reply, so the list is requested only after the reset has
// been answered.
engine::Routine KestronaDummyStateMain::createRoomRoutine(std::function<void()> onComplete) {
  auto* net = NetworkManager::Instance();
  if (!net) co_return;
  auto reset = std::make_shared<Pending<bool>>();
  net->Reset(_playerData.id, [reset](const std::string& reply) {
    engine::Log::Info("Reset:" + reply);
    reset->Arrive(true);
  });
  engine::WaitUntil resetDone{[reset] { return !reset->waiting; }};
  co_await resetDone;

  auto pending = std::make_shared<Pending<std::optional<NetChatGroupDataArray>>>();
  // Looked up again after the wait, because the manager may have gone while the routine was
  // suspended.
  net = NetworkManager::Instance();
  if (!net) co_return;
  net->GetChatGroupData(
      [pending](const std::optional<NetChatGroupDataArray>& reply) { pending->Arrive(reply); });
  engine::WaitUntil groupsIn{[pending] { return !pending->waiting; }};
  co_await groupsIn;
  const auto& groups = pending->value;

  // A failed read still goes on: the old rows are removed, the list stays empty, and the screen
  // becomes usable again.
  if (!groups) engine::Log::Error("KestronaDummy: the chat-group list could not be read");
  _roomList.clear();
  DestroyChildren(_roomContentRoot.Get());
  if (groups && _roomItemPrefab) {
    for (const auto& group : groups->chat_groups) {
      auto* go = _roomItemPrefab->Instantiate(_roomContentRoot.Get());
      auto* item = go ? go->GetComponent<KestronaDummyRoomItem>() : nullptr;
      if (!item) continue;
      _roomList.emplace_back(item);
      item->Init(group, [self = engine::Ref<KestronaDummyStateMain>(this)](auto* chosen) {
        if (auto* state = self.Get()) state->joinRoom(chosen);
      });
    }
  }
  // Cleared before the completion runs, because the automatic join goes through joinRoom, which
  // refuses while busy.
  _isBusy = false;
  if (onComplete) onComplete();
}

void KestronaDummyStateMain::joinRoom(KestronaDummyRoomItem* item) {
  if (_isBusy || !item) return;
  _isBusy = true;
  StartRoutine(joinRoomRoutine(item));
}

// Narrows the list to the chosen room, enters that group's first room and, if a session is already
// running there, joins it and starts at once. The item is held as a reference because it may be
// destroyed during the waits.
engine::Routine KestronaDummyStateMain::joinRoomRoutine(engine::Ref<KestronaDummyRoomItem> chosen) {
  // Destroying comes before erasing, since the list holds the references needed to reach the other
  // rows.
  for (auto& item : _roomList)
    if (item.Get() && item.Get() != chosen.Get()) engine::Destroy(item->gameObject());
  std::erase_if(_roomList, [&chosen](const auto& item) { return item.Get() != chosen.Get(); });
  if (!chosen.Get()) {
    _isBusy = false;
    co_return;
  }
  chosen->SetInteractable(false);
  // From here on the owner and participant buttons pass their check against -1.
  _groupID = chosen->Data().id;
  auto* net = NetworkManager::Instance();
  if (!net) co_return;
  net->SetChatGroupID(_groupID);

  auto roomReply = std::make_shared<Pending<std::optional<NetChatGroupRoomDataArray>>>();
  net->GetChatGroupRoomID(_groupID, [roomReply](const std::optional<NetChatGroupRoomDataArray>& r) {
    roomReply->Arrive(r);
  });
  engine::WaitUntil roomsIn{[roomReply] { return !roomReply->waiting; }};
  co_await roomsIn;
  const auto& rooms = roomReply->value;
  // An unreadable reply and an empty room list are treated alike. The screen stays busy until the
  // warning is closed.
  if (!rooms || rooms->chat_group_rooms.empty()) {
    openWarning(kNoRoomMessage, [self = engine::Ref<KestronaDummyStateMain>(this)] {
      if (auto* state = self.Get()) state->clearBusy();
    });
    co_return;
  }

  net = NetworkManager::Instance();
  if (!net) co_return;
  net->SetChatGroupRoomID(rooms->chat_group_rooms.front().id);
  using JoinReply = std::pair<std::optional<NetJoinRoomData>, std::optional<std::string>>;
  auto joinReply = std::make_shared<Pending<JoinReply>>();
  net->JoinRoom([joinReply](const std::optional<NetJoinRoomData>& reply,
                            const std::optional<std::string>& errorText) {
    joinReply->Arrive(JoinReply{reply, errorText});
  });
  engine::WaitUntil roomJoined{[joinReply] { return !joinReply->waiting; }};
  co_await roomJoined;
  const auto& [joined, joinError] = joinReply->value;
  if (joinError) {
    openWarning(*joinError, [self = engine::Ref<KestronaDummyStateMain>(this)] {
      if (auto* state = self.Get()) state->clearBusy();
    });
    co_return;
  }

  // The room is joined, so the user can now choose how to start. If no session is running, the
  // routine ends below and the buttons decide.
  if (auto* buttons = _buttonRootObject.Get()) buttons->SetActive(true);
  _isBusy = false;
  if (!joined || joined->chat_group_room.chat_group_room_sessions.empty()) co_return;

  const auto& session = joined->chat_group_room.chat_group_room_sessions.front();
  net = NetworkManager::Instance();
  if (!net) co_return;
  net->SetChatGroupRoomSessionID(session.id);
  UserDataManager::SetOwnerUserID(session.OwnerUserID());
  const StartUpData* record = getCurrentApplicationData();
  // A player of this session who comes back (its window was closed) takes its seat again;
  // only a newcomer joins as an observer, where the game allows observers.
  const int32_t me = UserDataManager::UserID();
  // Entries marked as observer or deleted do not count as a seat. A user listed just as an
  // observer is therefore still a newcomer and may observe again.
  const bool returningPlayer = std::any_of(
      session.chat_group_room_session_users.begin(), session.chat_group_room_session_users.end(),
      [me](const auto& u) { return u.user.id == me && !u.is_observer && !u.is_deleted; });
  bool canObserve = record && record->canObserve && !returningPlayer;
  auto sessionReply = std::make_shared<Pending<std::optional<std::string>>>();
  net->JoinSession(
      UserDataManager::UserID(), canObserve,
      [sessionReply](const nlohmann::json&, const std::optional<std::string>& errorText) {
        sessionReply->Arrive(errorText);
      });
  engine::WaitUntil sessionJoined{[sessionReply] { return !sessionReply->waiting; }};
  co_await sessionJoined;
  if (const auto& sessionError = sessionReply->value) {
    openWarning(*sessionError, [self = engine::Ref<KestronaDummyStateMain>(this)] {
      if (auto* state = self.Get()) state->clearBusy();
    });
    co_return;
  }
  // Only a joined session makes this player an observer: after a failed join the user may
  // start as another player, who must send "ready".
  if (auto* app = ApplicationDataManager::Instance()) app->SetIsObserver(canObserve);
  // The session already exists, so this player starts as a participant and does not create another
  // one.
  engine::Routine start = startRoutine(false);
  co_await start;
}

void KestronaDummyStateMain::OnClickOwner() {
  engine::Log::Info("OnClickOwner");
  if (_isBusy || _groupID == -1) return;
  _isBusy = true;
  StartRoutine(startRoutine(true));
}

void KestronaDummyStateMain::OnClickOther() {
  engine::Log::Info("OnClickOther");
  if (_isBusy || _groupID == -1) return;
  _isBusy = true;
  StartRoutine(startRoutine(false));
}

// Fetches the member list and checks its size. A participant then hands over directly, while an
// owner first has a session created and hands over from the reply.
engine::Routine KestronaDummyStateMain::startRoutine(bool isOwner) {
  auto* net = NetworkManager::Instance();
  if (!net) co_return;
  auto userReply = std::make_shared<Pending<std::optional<NetUserListDataArray>>>();
  net->GetUserList(
      [userReply](const std::optional<NetUserListDataArray>& reply) { userReply->Arrive(reply); });
  engine::WaitUntil usersIn{[userReply] { return !userReply->waiting; }};
  co_await usersIn;
  const auto& users = userReply->value;
  _userIDs.clear();
  if (users)
    for (const auto& user : users->users) _userIDs.push_back(user.id);

  const StartUpData* record = getCurrentApplicationData();
  // Without a record the minimum is 0 and the check passes. With a minimum of 2 and one listed
  // user, the warning opens and nothing starts.
  int required = record ? record->required : 0;
  if (static_cast<int>(_userIDs.size()) < required) {
    openWarning(kTooFewMembersMessage, [self = engine::Ref<KestronaDummyStateMain>(this)] {
      if (auto* state = self.Get()) state->clearBusy();
    });
    co_return;
  }

  if (!isOwner) {
    // Set before handOver, which reports the role in its log line.
    UserDataManager::SetIsOwner(false);
    handOver();
    _isBusy = false;
    co_return;
  }
  UserDataManager::SetIsOwner(true);
  auto* app = ApplicationDataManager::Instance();
  net = NetworkManager::Instance();
  if (!app || !net) co_return;
  // The reply acts in its callback: the scene may change before this routine resumes.
  net->CreateRoomSession(app->ApplicationID(), _userIDs,
                         [self = engine::Ref<KestronaDummyStateMain>(this)](
                             const std::optional<KestronaChatRoomSessionDataAll>& reply) {
                           // A missing reply and an ID of 0 both mean that no session was created.
                           // A valid ID is stored before handOver, so start-up finds the new
                           // session in place.
                           int32_t id = reply ? reply->chat_group_room_session.id : 0;
                           if (id != 0) {
                             if (auto* net = NetworkManager::Instance())
                               net->SetChatGroupRoomSessionID(id);
                             // handOver is static, so it can run here even if the state no longer
                             // exists.
                             handOver();
                             return;
                           }
                           if (auto* state = self.Get())
                             state->openWarning(kCreateSessionFailedMessage, [self] {
                               if (auto* s = self.Get()) s->clearBusy();
                             });
                         });
}

// Hides the start buttons, leaves the room and rebuilds the room list once the server has
// answered. The screen stays busy throughout, which keeps a second leave or join from starting in
// between.
void KestronaDummyStateMain::leaveRoom() {
  if (_isBusy || !_hasPlayer) return;  // without a player nothing is asked of the server
  auto* net = NetworkManager::Instance();
  if (!net) return;
  _isBusy = true;
  if (auto* buttons = _buttonRootObject.Get()) buttons->SetActive(false);
  net->LeaveRoom([self = engine::Ref<KestronaDummyStateMain>(this)] {
    auto* state = self.Get();
    if (!state) return;
    state->_isBusy = true;
    // The empty completion leaves out the automatic join, so the player is not put straight back
    // into the room just left.
    state->StartRoutine(state->createRoomRoutine({}));
  });
}

void KestronaDummyStateMain::changeScene() { handOver(); }

void KestronaDummyStateMain::handOver() {
  auto* net = NetworkManager::Instance();
  engine::Log::Info(std::string(kHandOverMessage) + " user " +
                    std::to_string(UserDataManager::UserID()) +
                    (UserDataManager::IsOwner() ? " as owner" : " as another player") + ", group " +
                    std::to_string(net ? net->ChatGroupID() : 0) + ", room " +
                    std::to_string(net ? net->ChatGroupRoomID() : 0));
  // The mode must be in place before either start-up path below runs.
  devtools::StandAloneMatchingMode::Apply();
  // A true result means the test scene has taken over, and the normal start-up is skipped.
  if (devtools::TestSceneHandOver::StartUp()) return;
  common::Entry::StartUp();
}

void KestronaDummyStateMain::openWarning(const std::string& text,
                                         std::function<void()> onComplete) {
  engine::Log::Warning("KestronaDummy: " + text);
  auto* dialogs = common::ui::dialog::DialogManager::Instance();
  // onComplete is not moved into the call, because the fallback below still needs it when no
  // dialog opens.
  _warning = dialogs ? dialogs->OpenDialogDummyWarning(text, onComplete) : nullptr;
  if (_warning) return;
  // Without a dialog nobody could close it, and the harness would stay busy for good.
  engine::Log::Error("KestronaDummy: no warning dialog can be shown");
  if (onComplete) onComplete();
}

common::ui::dialog::DialogDummyWarning* KestronaDummyStateMain::Warning() const {
  auto* warning = _warning.Get();
  return warning && !warning->IsClose() ? warning : nullptr;
}

// Skips references whose item is gone, so callers get usable pointers without null checks. The
// pointers are meant for immediate use, not for keeping.
std::vector<KestronaDummyAppItem*> KestronaDummyStateMain::AppList() const {
  std::vector<KestronaDummyAppItem*> out;
  for (const auto& item : _appList)
    if (auto* p = item.Get()) out.push_back(p);
  return out;
}

std::vector<KestronaDummyRoomItem*> KestronaDummyStateMain::RoomList() const {
  std::vector<KestronaDummyRoomItem*> out;
  // Destroyed objects can stay reachable for a while, so items whose component or game object is
  // being destroyed are left out too.
  for (const auto& item : _roomList)
    if (auto* p = item.Get(); p && !p->IsDestroying() && !p->gameObject()->IsDestroying())
      out.push_back(p);
  return out;
}

// Clears a list's rows but keeps the root itself for the next fill; a null root is ignored.
void KestronaDummyStateMain::DestroyChildren(engine::GameObject* root) {
  if (!root) return;
  for (auto* child : root->Children()) engine::Destroy(child);
}
