#pragma once
#include <string_view>

namespace drawing_quiz {

// The package template of the resident data manager; the scene root instantiates it.
inline constexpr std::string_view GameDataManagerTemplate = "Resident/GameData/DQGameDataManager";

// The full-screen preview of a drawing, as the game's content names it.
inline constexpr std::string_view PreviewImageManagerTemplate = "DQPreviewImageManager";

// Registers the builders of the drawing quiz's templates by name (idempotent).
void RegisterTemplates();

}  // namespace drawing_quiz
