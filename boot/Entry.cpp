/*
 * Runs start-up as a chain of callbacks in which each reply starts the next step, so a failed
 * check simply ends the chain. StartUp picks the record and hands initialize a closure; the hosted
 * and the stand-alone branch both update the socket end point, open the socket through
 * connectWebSocket and fetch the session before they call that closure with the build
 * environment's name. The closure runs applyEnvironment, which changes the scene. Callbacks look
 * the managers up again instead of capturing them, and what the replies bring is left in
 * NetworkManager, UserDataManager and ApplicationDataManager.
 */
#include "boot/Entry.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "boot/RuntimeInitializer.h"
#include "engine/Event.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/scenes/BackgroundManager.h"
#include "frame/bridge/FirebaseAnalytics.h"
#include "frame/scenes/ForceRenderRate.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/bridge/VibrationWrapper.h"
#include "games/catalogue/GameCatalogue.h"
#include "server/NetworkManager.h"
#include "server/Receiver.h"
#include "server/UserDataManager.h"
#include "ui/text/TranslationManager.h"

namespace common {

namespace {

// The reconnection listener that resumes start-up after a failed first socket; per player.
struct EntrySocketWait {
  engine::Connection reconnect;
};

// A missing resident manager is a broken "ManagerScene": start-up stops with a line saying so.
template <class T>
T* Require(T* manager, std::string_view name) {
  // Only logs: the null goes back to the caller, which must test it and either stops or skips the
  // one step that needed the manager.
  if (!manager) engine::Log::Error("Entry: no " + std::string(name) + " is loaded");
  return manager;
}

// Null when object is not an object or lacks the key; a key holding a JSON null still gives a
// pointer. The result points into object and lasts no longer than it does.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Missing, null and non-numeric values all read as 0, and a fraction is cut off: 12.9 gives 12.
int64_t IntOf(const nlohmann::json* value) {
  if (!value) return 0;
  if (value->is_number_integer()) return value->get<int64_t>();
  if (value->is_number()) return static_cast<int64_t>(value->get<double>());
  return 0;
}

}  // namespace

void Entry::Start() { StartRoutine(startRoutine()); }

engine::Routine Entry::startRoutine() {
  while (!RuntimeInitializer::Initialized()) co_await engine::NextFrame{};
  VibrationWrapper::Init();
  auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
  auto* wrapper = Require(UnityMessageManagerWrapper::Instance(), "UnityMessageManagerWrapper");
  if (!app || !wrapper) co_return;
  app->LoadKestronaUnityEnv();
  if (app->IsStandAlone()) {
    // The harness scene plays the host's part and calls StartUp when it is ready.
    if (auto* scenes = Require(MySceneManager::Instance(), "MySceneManager"))
      scenes->ChangeScene(SceneType::KestronaDummy, {}, false, FadeManager::FadeColorType::None);
  } else {
    // Captures nothing of this Entry, since the reply may come after the object has gone; StartUp
    // is static for the same reason.
    wrapper->GetAppID([](Constants::ApplicationID id) {
      auto* app = ApplicationDataManager::Instance();
      if (!Require(app, "ApplicationDataManager")) return;
      app->SetApplicationID(id);
      StartUp();
    });
  }
  wrapper->HideNextContentList();
  wrapper->CloseWebView();
}

void Entry::StartUp() {
  auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
  if (!app) return;
  Constants::ApplicationID id = app->ApplicationID();
  auto asset = ApplicationStartUpDataSO::Load();
  // The asset is required even for a game of the catalogue, whose default record is used only when
  // the asset loads but has no entry for the id.
  if (!asset) {
    engine::Log::Error("Entry: the start-up asset \"" +
                       std::string(ApplicationStartUpDataSO::ResourcePath) + "\" is missing");
    return;
  }
  const ApplicationStartUpData* found = asset->Data.TryGetValue(id);
  const GameRow* game = GameCatalogue::Find(id);
  if (!found && !game) {
    engine::Log::Error(NoStartUpDataMessage);
    return;
  }
  // A game of the catalogue starts on its own first scene, with the default record's looks
  // when the start-up asset has none for it.
  ApplicationStartUpData record = found ? *found : ApplicationStartUpData();
  // The catalogue's scene wins over the asset's when both know the id; the other settings of the
  // found record stay.
  if (game) record.sceneType = game->firstScene;
  app->SetStartUpData(record);
  ForceRenderRate::SetFrameRate(record.FrameRate());
  if (auto* background = BackgroundManager::Instance()) background->Init(record);
  if (auto* translation = TranslationManager::Instance())
    translation->Init(record.UseForceLanguage(), record.ForceLanguage());
  // The record is captured by value because the closure runs after this function has returned.
  initialize([record](const std::string& build_env) { applyEnvironment(record, build_env); });
}

void Entry::initialize(OnComplete onComplete) {
  auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
  if (!app) return;
  if (app->IsStandAlone())
    initializeStandAlone(std::move(onComplete));
  else
    initializeOnKestrona(std::move(onComplete));
}

void Entry::initializeOnKestrona(OnComplete onComplete) {
  auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
  auto* wrapper = Require(UnityMessageManagerWrapper::Instance(), "UnityMessageManagerWrapper");
  if (!app || !wrapper) return;
  // Read once here and carried along, so both requests to the host use the same mode.
  bool isDummy = app->IsKestronaDummy();
  wrapper->GetInitValue(
      [isDummy, onComplete = std::move(onComplete)](const KestronaInitData& init) {
        FirebaseAnalytics::SetSessionId(init.chat_group_room_session_id);
        FirebaseAnalytics::ContentView::LogBoot();
        auto* net = Require(NetworkManager::Instance(), "NetworkManager");
        auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
        if (!net || !app) return;
        net->Init(init.api_host, init.token, init.device_id, init.platform, init.app_version,
                  init.accept_language);
        net->SetChatGroupID(init.chat_group_id);
        net->SetChatGroupRoomID(init.chat_group_room_id);
        UserDataManager::SetUserID(init.user_id);
        app->SetMatchingMode(init.matching_mode);
        app->SetIsObserver(init.is_observer);
        // Copied out of init, a reference that need not outlive this callback, because the name is
        // needed only after the socket and session steps.
        std::string build_env = init.build_env;
        net->UpdateWebSocketEndPoint([isDummy, build_env, onComplete] {
          connectWebSocket([isDummy, build_env, onComplete] {
            auto* wrapper =
                Require(UnityMessageManagerWrapper::Instance(), "UnityMessageManagerWrapper");
            if (!wrapper) return;
            wrapper->GetChatRoomSession(
                [build_env, onComplete](const KestronaChatRoomSessionDataAll& s) {
                  // applySession returns nothing, so onComplete follows even when it has logged
                  // that the user is not in the session; the stand-alone branch stops on a false
                  // from applyRoomUsers instead.
                  applySession(s);
                  if (onComplete) onComplete(build_env);
                },
                isDummy);
          });
        });
      },
      isDummy);
}

void Entry::initializeStandAlone(OnComplete onComplete) {
  auto* net = Require(NetworkManager::Instance(), "NetworkManager");
  if (!net) return;
  net->UpdateWebSocketEndPoint([onComplete = std::move(onComplete)] {
    connectWebSocket([onComplete] {
      auto* net = Require(NetworkManager::Instance(), "NetworkManager");
      if (!net) return;
      net->GetChatRoomSessionID([onComplete](const std::string& text) {
        if (!applyRoomUsers(text)) return;
        if (onComplete) onComplete(std::string(StandAloneBuildEnv));
      });
    });
  });
}

void Entry::connectWebSocket(std::function<void()> onOpen) {
  auto* receiver = Require(Receiver::Instance(), "Receiver");
  if (!receiver) return;
  // Shared by both copies of once, the open callback and the reconnection listener, so whichever
  // fires first empties it for the other.
  auto pending = std::make_shared<std::function<void()>>(std::move(onOpen));
  auto once = [pending] {
    if (!*pending) return;
    // Taken out and emptied before next runs, so a second call, even one made from inside next,
    // finds nothing to do. The explicit reset is needed because a moved-from std::function has an
    // unspecified state.
    auto next = std::move(*pending);
    *pending = {};
    if (auto* w = engine::World::CurrentOrNull())
      w->Service<EntrySocketWait>().reconnect.Disconnect();
    next();
  };
  // The receiver drops the open callback of a first socket that fails; its reconnection is
  // announced here instead, and start-up goes on from it.
  engine::World::Current().Service<EntrySocketWait>().reconnect =
      receiver->OnReconnectListener().Connect(once);
  // Comes after the listener is connected, so a reconnection that follows this call cannot be
  // missed.
  receiver->ConnectWebSocket(once);
}

void Entry::applySession(const KestronaChatRoomSessionDataAll& s) {
  const KestronaChatRoomSessionData& session = s.chat_group_room_session;
  if (auto* net = Require(NetworkManager::Instance(), "NetworkManager"))
    net->SetChatGroupRoomSessionID(session.id);
  const auto& members = session.chat_group_room_session_users;
  int32_t self = UserDataManager::UserID();
  auto mine = std::find_if(members.begin(), members.end(),
                           [self](const auto& m) { return m.user.id == self; });
  // The session id is already stored at this point, but with no entry for this user neither the
  // owner flag nor any member is recorded.
  if (mine == members.end()) {
    engine::Log::Error(NotInSessionMessage);
    return;
  }
  UserDataManager::SetIsOwner(mine->is_owner);
  auto* users = Require(UserDataManager::Instance(), "UserDataManager");
  for (const auto& member : members) {
    // Should several members be marked as owner, the last one in the list is kept.
    if (member.is_owner) UserDataManager::SetOwnerUserID(member.user.id);
    if (users) users->AddUsersData(member);
  }
}

bool Entry::applyRoomUsers(const std::string& text) {
  nlohmann::json reply = engine::json::ParseObject(text);
  const nlohmann::json* room = Member(reply, "chat_group_room");
  const nlohmann::json* sessions = room ? Member(*room, "chat_group_room_sessions") : nullptr;
  // The order of the tests matters: the first element may be read only once the list is known to
  // be a non-empty array.
  if (!sessions || !sessions->is_array() || sessions->empty() || !(*sessions)[0].is_object()) {
    engine::Log::Error("Entry: the room has no session");
    return false;
  }
  const nlohmann::json& first = (*sessions)[0];
  auto* net = Require(NetworkManager::Instance(), "NetworkManager");
  if (!net) return false;
  net->SetChatGroupRoomSessionID(static_cast<int32_t>(IntOf(Member(first, "id"))));
  auto* users = Require(UserDataManager::Instance(), "UserDataManager");
  const nlohmann::json* members = Member(first, "chat_group_room_session_users");
  // A session without a member list still counts as success, with only its id stored.
  if (!members || !members->is_array()) return true;
  for (const nlohmann::json& e : *members) {
    const nlohmann::json* user = Member(e, "user");
    // Two ids are in play: the nested user id finds this player, and the entry's own id is stored.
    // With UserID 42, {"id": 7, "user": {"id": 42}} stores 7.
    if (user && IntOf(Member(*user, "id")) == UserDataManager::UserID())
      net->SetChatGroupRoomSessionUserID(static_cast<int32_t>(IntOf(Member(e, "id"))));
    UserDataManager::SessionUser member;
    // Only objects are converted; any other element leaves member at its defaults.
    if (e.is_object()) from_json(e, member);
    if (member.is_owner) UserDataManager::SetOwnerUserID(member.user.id);
    if (users) users->AddUsersData(member);
  }
  return true;
}

void Entry::applyEnvironment(const ApplicationStartUpData& record, const std::string& build_env) {
  auto* app = Require(ApplicationDataManager::Instance(), "ApplicationDataManager");
  if (!app) return;
  app->SetEnv(build_env);
  // Without the build environment's settings the debug mode is unknown: start-up stops here.
  if (!app->HasEnvData()) return;
  // Also switches the logger, so the boot line below is written or dropped by the new setting.
  SetDebugMode(app->IsDebug());
  engine::Log::Info(std::string("Boot type isStandAlone:") +
                    (app->IsStandAlone() ? "True" : "False") + " build_env:" + build_env +
                    " matchingMode:" + std::string(ToString(app->MatchingMode())));
  if (auto* scenes = Require(MySceneManager::Instance(), "MySceneManager"))
    scenes->ChangeScene(record.sceneType, {}, false, FadeManager::FadeColorType::None);
}

}  // namespace common
