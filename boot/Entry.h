#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "frame/data/ApplicationStartUpDataSO.h"
#include "frame/bridge/KestronaChatRoomSessionDataAll.h"

namespace common {

// The start-up sequence, from the entry scene to the game's scene: waits for the load-time
// initialiser, asks the host which mini-game runs, applies its start-up record, runs the hosted
// handshake (or the stand-alone one against the game server), applies the build environment and
// changes to the game's scene. Every operation but the start routine is static and works while
// no Entry object exists. There are no time-outs: at every stop the player stays where it is.
class Entry : public engine::Behaviour {
 public:
  using ApplicationStartUpData = ApplicationStartUpDataSO::ApplicationStartUpData;
  // Gets the name of the build environment.
  using OnComplete = std::function<void(const std::string&)>;

  // The debug menu's template among the package's resources.
  static constexpr std::string_view DebugTemplatePath = "Resident/Debug";
  static constexpr std::string_view NoStartUpDataMessage = "NO STARTUP DATA";
  static constexpr std::string_view NotInSessionMessage = "sessionDataに自分がいない";
  // The build environment of every stand-alone run.
  static constexpr std::string_view StandAloneBuildEnv = "development";

  // Selects and applies the start-up record of ApplicationDataManager's application id and
  // begins the handshake. The stand-alone harness calls it once it has set the session up.
  static void StartUp();
  static void initialize(OnComplete onComplete);
  static void initializeOnKestrona(OnComplete onComplete);
  static void initializeStandAlone(OnComplete onComplete);
  static void SetDebugMode(bool isDebug);
  static void setupDebugMenu();

 protected:
  void Start() override;

 private:
  engine::Routine startRoutine();
  // The environment step: settings, debug mode, log line, scene change.
  static void applyEnvironment(const ApplicationStartUpData& record, const std::string& build_env);
  // Opens the push socket; onOpen runs once, when the first socket opens or, should that one
  // fail, when a later reconnection does.
  static void connectWebSocket(std::function<void()> onOpen);
  static void applySession(const KestronaChatRoomSessionDataAll& s);
  // False when the reply names no session of the room.
  static bool applyRoomUsers(const std::string& text);
};

}  // namespace common
