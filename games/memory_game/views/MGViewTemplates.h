#pragma once
#include <string>
#include <vector>

namespace memorygame {

// The memory game's view templates, drawn in code from shapes, colours and text at the
// 1080 x 1920 reference, registered under the names the states instantiate.
class MGViewTemplates {
 public:
  static constexpr const char* TitleLoading = "MGTitleLoading";
  static constexpr const char* ModeRuleSetting = "MGModeRuleSetting";
  static constexpr const char* HowToPlay = "MGHowToPlay";
  static constexpr const char* PlayerOrder = "MGPlayerOrder";
  static constexpr const char* PlayerIconManager = "MGPlayerIconManager";
  static constexpr const char* GameResult = "MGGameResult";

  // Registers every builder (idempotent).
  static void Register();

  // The key's text in the display language; the key itself while no translation manager runs.
  static std::string Text(const std::string& key);
};

}  // namespace memorygame
