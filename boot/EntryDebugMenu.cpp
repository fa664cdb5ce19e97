// The debug side of start-up: the logger switch and the debug menu's buttons.
#include <string>

#include "boot/Entry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "frame/data/ApplicationDataManager.h"
#include "frame/data/MasterDataManager.h"
#include "frame/scenes/MySceneManager.h"
#include "frame/scenes/Template.h"
#include "frame/bridge/UnityMessageManagerWrapper.h"
#include "frame/debug/DebugMenu.h"
#include "rooms/PhotonManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"

namespace common {

namespace {

// The room buttons act on the realtime games' manager, which lives only in their scenes.
PhotonManager* LoadedPhotonManager(std::string_view button) {
  PhotonManager* manager = PhotonManager::Instance();
  if (!manager) engine::Log::Info(std::string(button) + ": no PhotonManager loaded");
  return manager;
}

// The dummy player of a stand-alone run, or null (with the reason logged) in a hosted run or
// when the environment selects none: the buttons that act for a test user do nothing then.
const KestronaUnityEnvDummyPlayerData* StandAlonePlayer(std::string_view button) {
  // Tests the run mode before asking for a player, so a hosted run and an empty selection log
  // different reasons.
  auto* app = ApplicationDataManager::Instance();
  if (!app || !app->IsStandAlone()) {
    engine::Log::Info(std::string(button) + ": only in a stand-alone run");
    return nullptr;
  }
  const KestronaUnityEnvDummyPlayerData* player = app->SelectPlayer();
  if (!player) engine::Log::Info(std::string(button) + ": no dummy player is selected");
  return player;
}

void LeaveRoomSession() {
  constexpr const char* button = "部屋を抜ける";
  // No user is known yet, so there is nothing to leave and nothing is logged; a known user without
  // a session gets a line instead.
  if (UserDataManager::UserID() == 0) return;
  auto* net = NetworkManager::Instance();
  if (!net || net->ChatGroupRoomSessionID() == 0) {
    engine::Log::Info(std::string(button) + ": no session is selected");
    return;
  }
  net->CloseRoomSession(
      [](const std::string& text) { engine::Log::Info("CloseRoomSession:" + text); });
}

void QuitAndLeaveRoom() {
  const KestronaUnityEnvDummyPlayerData* player = StandAlonePlayer("アプリ終了して部屋を抜ける");
  auto* net = NetworkManager::Instance();
  if (!player || !net) return;
  // Copied now, because the reply arrives later and the player record need not still be there.
  int32_t playerId = player->id;
  // Two steps in order: Reset for the player is sent only from the reply to CloseRoomSessions, and
  // the network manager is looked up again by then.
  net->CloseRoomSessions([playerId](const std::string& text) {
    engine::Log::Info("CloseRoomSession:" + text);
    if (auto* net = NetworkManager::Instance())
      net->Reset(playerId, [](const std::string& reply) { engine::Log::Info("Reset:" + reply); });
  });
}

}  // namespace

// Sets the logger and, on the first debug run, makes the menu. Turning debug off touches the
// logger alone; a menu that already exists is neither hidden nor removed.
void Entry::SetDebugMode(bool isDebug) {
  if (!isDebug) {
    engine::Log::SetEnabled(false);
    return;
  }
  // Start-up runs again after "EntrySceneに戻る": the menu made by the first run stays in use.
  if (DebugMenu::Instance()) {
    engine::Log::SetEnabled(true);
    return;
  }
  const std::string path(DebugTemplatePath);
  if (TemplateRegistry::Has(path)) {
    Template debugTemplate(path, path);
    // Keeps the menu through the scene change that applyEnvironment makes right after this.
    if (engine::GameObject* menu = debugTemplate.Instantiate())
      engine::World::Current().DontDestroyOnLoad(menu);
  } else {
    engine::Log::Error("Entry: the template \"" + path + "\" is not registered");
  }
  engine::Log::SetEnabled(true);
  // Reached only when no menu existed on entry, so a menu kept from an earlier run does not get
  // its buttons twice. If the template was missing, setupDebugMenu finds no menu and returns.
  setupDebugMenu();
}

// Adds the buttons without checking for earlier ones, so it should run once per menu. The handlers
// capture nothing and look their managers up at each press, as a manager may be absent or replaced
// by then.
void Entry::setupDebugMenu() {
  DebugMenu* menu = DebugMenu::Instance();
  if (!menu) return;
  const std::string tag;
  menu->AddButton(
      "デバッグOFF",
      [] {
        if (auto* menu = DebugMenu::Instance()) menu->Hide();
      },
      tag);
  menu->AddButton(
      "EntrySceneに戻る",
      [] {
        // Loading the entry scene starts a new Entry, which runs the whole start-up again.
        if (auto* scenes = MySceneManager::Instance())
          scenes->ChangeScene(SceneType::Entry, {}, false, FadeManager::FadeColorType::None);
      },
      tag);
  menu->AddButton("部屋を抜ける", LeaveRoomSession, tag);
  menu->AddButton("アプリ終了して部屋を抜ける", QuitAndLeaveRoom, tag);
  menu->AddButton(
      "GetInitValue",
      [] {
        // The reply is dropped, so a press does not repeat the handshake; false stands where
        // initializeOnKestrona passes isDummy.
        if (auto* wrapper = UnityMessageManagerWrapper::Instance())
          wrapper->GetInitValue([](const KestronaInitData&) {}, false);
      },
      tag);
  menu->AddButton(
      "マスター削除", [] { MasterDataManager::Delete(); }, tag);
  menu->AddButton(
      "RealtimeRegion",
      [] {
        if (auto* manager = LoadedPhotonManager("Region"))
          engine::Log::Info("Region: " + manager->CloudRegion());
      },
      tag);
  menu->AddButton(
      "RealtimeLeaveRoom",
      [] {
        if (auto* manager = LoadedPhotonManager("LeaveRoom")) manager->LeaveRoom();
      },
      tag);
  menu->AddButton(
      "KeepAliveInBackground 10",
      [] {
        if (auto* manager = LoadedPhotonManager("KeepAliveInBackground"))
          manager->SetKeepAliveInBackground(10);
      },
      tag);
}

}  // namespace common
