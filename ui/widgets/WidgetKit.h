#pragma once

namespace common {

// Registers the templates of the shared widgets and icon views ("PlayerIconScrollView",
// "PlayerIconWithScore", "UIIconRank", "UILoadingBar", "UITimerSlider", "UIIndicator",
// "UINumberOfSelect"), so that content naming them can be instantiated.
void RegisterWidgetTemplates();

}  // namespace common
