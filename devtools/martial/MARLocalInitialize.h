#pragma once
#include <cstdint>
#include <string_view>

#include "engine/Behaviour.h"

namespace martial {

// Starts the martial scene locally from a development scene: the development settings, the debug
// menu when they say so, and a random user.
class MARLocalInitialize : public engine::Behaviour {
 public:
  static constexpr std::string_view SceneName = "MartialScene";
  static constexpr std::string_view BuildEnv = "development";
  static constexpr int32_t MinUserID = 1;
  static constexpr int32_t MaxUserID = 999999;

  // Logging and the debug menu on or off.
  static void SetDebugMode(bool isDebug);
  // A user id in MinUserID..MaxUserID.
  static int32_t RandomUserID();

 protected:
  void Start() override;
};

// Starts the martial scene in versus mode on top of a scene the frame has prepared; does
// nothing where the frame's managers are missing.
class MARRoomMatchingDevInitialize : public engine::Behaviour {
 protected:
  void Start() override;
};

// Loads the martial scene additively; false (with a log line) when it is not built.
bool LoadMartialScene();

}  // namespace martial
