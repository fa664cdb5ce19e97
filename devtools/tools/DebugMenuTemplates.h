#pragma once
#include <string_view>

namespace devtools {

// The debug menu's templates among the package's resources.
// The menu with the automatic tapper and the log console, and the menu alone.
inline constexpr std::string_view kDebugTemplate = "Resident/Debug";
inline constexpr std::string_view kDebugWithoutTapperTemplate = "Resident/DebugWithoutTapper";
inline constexpr std::string_view kDebugButtonTemplate = "Resident/DebugButton";
inline constexpr std::string_view kDebugToggleTemplate = "Resident/DebugToggle";

// Registers the builders of the menu, its button and toggle items. Process-wide; calling it
// again changes nothing.
void RegisterDebugMenuTemplates();

}  // namespace devtools
