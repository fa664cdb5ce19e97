#pragma once

namespace buzzer_quiz {

// Registers the builders of the loading, rule-setting and how-to-play templates by name.
void RegisterFlowTemplates();

}  // namespace buzzer_quiz
