#pragma once
#include <string>

#include "engine/render/Texture.h"

namespace speed {

// Speed's screens built in code with the kit: the title, the pile-count panel, how to play,
// the ranking and its rows, and the tiled background "BG_11_a.png".
class SPDViewTemplates {
 public:
  static constexpr const char* TitleLoading = "SPDTitleLoading";
  static constexpr const char* ModeRuleSetting = "SPDModeRuleSetting";
  static constexpr const char* HowToPlay = "SPDHowToPlay";
  static constexpr const char* GameResult = "SPDGameResult";
  static constexpr const char* ResultUserItem = "SPDResultUserItem";
  static constexpr int PileChoices = 3;

  static void Register();
  static engine::render::TexturePtr DrawBackgroundTile();
  // The game's analytics event "speed_view" with one key and value.
  static void LogView(const std::string& key, const std::string& value);
};

}  // namespace speed
