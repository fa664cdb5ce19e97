/*
 * Names the roulette's templates, fixes the sizes shared by their builders, and declares the
 * builders that Register ties to those names.
 */
#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace roulette {

// The code-built templates of the roulette's screens and dialogs, at the 1080 x 1920
// reference layout.
class RLTViewTemplates {
 public:
  // Lookup keys in the template registry: renaming one means changing whoever asks for it.
  static constexpr std::string_view RuleSettingTemplate = "RLTRuleSettingUI";
  static constexpr std::string_view CellTemplate = "RLTItemListCell";
  static constexpr std::string_view RatioDialogTemplate = "RLTSelectRatioDialog";
  static constexpr std::string_view ResultDialogTemplate = "RLTResultDialog";
  static constexpr std::string_view MainTemplate = "RLTMainUI";
  static constexpr std::string_view HowToPlayTemplate = "RLTHowToPlay";
  static constexpr std::string_view LogoTemplate = "RLTLogo";
  // Fills two rows of five; an eleventh cell would land on the sixth, since the builder has only
  // two rows.
  static constexpr int RatioCellCount = 10;
  static constexpr float CellWidth = 960;
  // Also sets the list's row spacing, since the scroll controller measures a built cell.
  static constexpr float CellHeight = 130;

  static void Register();
  static engine::GameObject* BuildRuleSetting(engine::GameObject* parent);
  static engine::GameObject* BuildCell(engine::GameObject* parent);
  static engine::GameObject* BuildRatioDialog(engine::GameObject* parent);
  static engine::GameObject* BuildResultDialog(engine::GameObject* parent);
  static engine::GameObject* BuildMain(engine::GameObject* parent);
  static engine::GameObject* BuildHowToPlay(engine::GameObject* parent);
  static engine::GameObject* BuildLogo(engine::GameObject* parent);
};

}  // namespace roulette
