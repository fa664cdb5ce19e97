#pragma once
#include <string>
#include <string_view>

namespace devtools {

// Opens a test scene in place of the game's once the stand-alone harness has handed over: the
// game's start-up record, the push socket and the session's users as for the game, then the
// build environment and the test scene. Set per player instance.
class TestSceneHandOver {
 public:
  // The scene the next hand-over opens; empty: the game's own, as usual.
  static void SetScene(std::string scene);
  static const std::string& Scene();
  // Runs the hand-over into the set scene; false (nothing done) when none is set.
  static bool StartUp();
  static constexpr const char* kOpenedMessage = "TestSceneHandOver: opened ";
};

}  // namespace devtools
