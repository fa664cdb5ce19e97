/*
 * Writes "ver 1.0.0" once at start, if the object has a label.
 */
#include "devtools/tools/VersionText.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

void VersionText::Start() {
  if (auto* text = GetComponent<engine::ui::Text>()) text->SetText("ver " + std::string(kVersion));
}
