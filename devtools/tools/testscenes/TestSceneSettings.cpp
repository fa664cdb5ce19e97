/*
 * Reads the packaged settings into a default record, so a missing asset or a text that is not a
 * JSON object leaves the defaults.
 */
#include "devtools/tools/testscenes/TestSceneSettings.h"

#include "engine/Json.h"
#include "frame/content/Resources.h"

namespace devtools {

TestSceneSettings TestSceneSettings::Load() {
  TestSceneSettings settings;
  if (auto text = Resources::LoadText(ResourcePath)) {
    nlohmann::json json = engine::json::ParseObject(*text);
    if (json.is_object()) from_json(json, settings);
  }
  return settings;
}

}  // namespace devtools
