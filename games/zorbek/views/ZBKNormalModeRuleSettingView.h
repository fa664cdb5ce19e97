#pragma once
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"

namespace engine {
class GameObject;
}

// The rule view of the normal mode: the two counts only.
class ZBKNormalModeRuleSettingView : public zorbek::ZBKRuleSettingViewBase {
 public:
  static constexpr const char* TemplateName = "ZBKNormalModeRuleSettingView";
  static engine::GameObject* Build(engine::GameObject* parent);
};
