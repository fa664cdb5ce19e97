#pragma once
#include <string_view>

namespace devtools {

// Scenes that each try one component on its own (`kestrona-player --scene test_ui`).
inline constexpr std::string_view kUITestSceneName = "test_ui";
inline constexpr std::string_view kEllipsisTestSceneName = "test_ellipsis";
inline constexpr std::string_view kReactiveTimerTestSceneName = "test_reactive_timer";
inline constexpr std::string_view kTimerSliderTestSceneName = "test_timer_slider";
inline constexpr std::string_view kVfxTestSceneName = "test_vfx";
inline constexpr std::string_view kZBKLoseTestSceneName = "test_zbk_lose";
inline constexpr std::string_view kZBKTestSceneName = "test_zbk";
inline constexpr std::string_view kNativeShareTestSceneName = "test_native_share";
inline constexpr std::string_view kWebViewAudioSceneName = "test_webview_audio";
// These talk to the game server: they open after the harness's hand-over, in its session.
inline constexpr std::string_view kWebSocketTestSceneName = "test_websocket";
inline constexpr std::string_view kSPDStateTestSceneName = "test_spd_state";
inline constexpr std::string_view kMatchingTestSceneName = "matching_test";

// Whether a test scene needs the session of the harness's hand-over.
bool NeedsHandOver(std::string_view scene);

// Registers the scenes. Process-wide; calling it again changes nothing.
void RegisterTestScenes();

}  // namespace devtools
