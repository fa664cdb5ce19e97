#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace martial {

// The mode, rule and stage tables as loaded with the content, for the two assets.
struct MAR_FlowContent {
  static constexpr const char* ModeDataName = "MARModeData";
  static constexpr const char* RuleDataName = "MARRuleData";
  static constexpr const char* StageDataName = "MARStageData";
  static std::string& ModeDataJson();
  static std::string& RuleDataJson();
  static std::string& StageDataJson();

  // The asset "MAR_UIController": the screens' canvas with the room-state table, the HUD, the
  // title and the tables.
  static engine::GameObject* BuildMatchController(engine::GameObject* parent);
  // Registers the flow's templates (idempotent); the screens' own come first.
  static void Register();
};

}  // namespace martial
