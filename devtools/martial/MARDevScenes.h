#pragma once
#include <string_view>

namespace martial {

// The development scenes that start martial: "martial_local" runs it alone with the frame's
// managers of its own; the room-matching scene opens after the harness's hand-over, in its
// session, and starts a versus match.
inline constexpr std::string_view kMartialLocalSceneName = "martial_local";
inline constexpr std::string_view kMartialRoomMatchingDevSceneName = "MartialRoomMatchingDevScene";

// Registers both scenes. Calling it again changes nothing.
void RegisterDevScenes();

}  // namespace martial
