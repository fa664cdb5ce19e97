#pragma once
#include <string_view>

namespace buzzer_quiz {

// The package template of the resident data manager; the scene root instantiates it.
inline constexpr std::string_view GameDataManagerTemplate = "Resident/GameData/BQGameDataManager";

// Registers the builders of the buzzer quiz's package templates by name (idempotent).
void RegisterDataTemplates();

}  // namespace buzzer_quiz
