#pragma once
#include <string_view>

#include "engine/GameObject.h"

namespace common {

// The code-built templates of the shared widgets, registered by name. Each is centred in its
// parent; callers place it.
class WidgetTemplates {
 public:
  static constexpr std::string_view LoadingBarTemplate = "UILoadingBar";
  static constexpr std::string_view TimerSliderTemplate = "UITimerSlider";
  static constexpr std::string_view IndicatorTemplate = "UIIndicator";
  static constexpr std::string_view NumberOfSelectTemplate = "UINumberOfSelect";

  // Registers the four builders (idempotent).
  static void Register();

  // A progress bar 840 x 40 with the loading bar's show and hide clips.
  static engine::GameObject* BuildUILoadingBar(engine::GameObject* parent);
  // A countdown bar 900 x 36 with its normal and alert backgrounds.
  static engine::GameObject* BuildUITimerSlider(engine::GameObject* parent);
  // A ring of twelve dots 120 x 120 that turns every 1/12 s once shown.
  static engine::GameObject* BuildUIIndicator(engine::GameObject* parent);
  // A minus button, the number and a plus button, 480 x 120 ("NumberOfSelect").
  static engine::GameObject* BuildNumberOfSelect(engine::GameObject* parent);
};

}  // namespace common
