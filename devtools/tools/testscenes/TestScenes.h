#pragma once
#include <string_view>

namespace devtools {

// Scenes that each try one component on its own (`kestrona-player --scene test_ui`).
inline constexpr std::string_view kUITestSceneName = "test_ui";
inline constexpr std::string_view kEllipsisTestSceneName = "test_ellipsis";
inline constexpr std::string_view kReactiveTimerTestSceneName = "test_reactive_timer";
inline constexpr std::string_view kTimerSliderTestSceneName = "test_timer_slider";

// Registers the scenes. Process-wide; calling it again changes nothing.
void RegisterTestScenes();

}  // namespace devtools
