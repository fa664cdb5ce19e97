#pragma once
#include "games/zorbek/views/ZBKRuleSettingViewBase.h"

namespace zorbek {

class ZBKGenreSelectView;

// The rule view of the random and select modes: the counts and the genre of the themes.
class ZBKRandomSwordModeRuleSettingView : public ZBKRuleSettingViewBase {
 public:
  static constexpr const char* TemplateName = "ZBKRandomSwordModeRuleSettingView";

  engine::Ref<ZBKGenreSelectView> _generalSelectView;
  engine::Ref<engine::ui::Text> _genreTitleText;

  void Init(Constants::GameMode gameMode, const ZBKMasterData& masterData) override;
  void OpenGenreSelectView();
  void OnGenreSelected(int32_t genreID);

  static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace zorbek
