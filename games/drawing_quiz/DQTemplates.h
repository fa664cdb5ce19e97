#pragma once
#include <string_view>

namespace drawing_quiz {

// The package template of the resident data manager; the scene root instantiates it.
inline constexpr std::string_view GameDataManagerTemplate = "Resident/GameData/DQGameDataManager";

// Registers the builders of the drawing quiz's templates by name (idempotent).
void RegisterTemplates();

}  // namespace drawing_quiz
