#pragma once
#include <string>

#include "engine/Scene.h"

// One row of the scene table.
struct SceneData {
  std::string unitySceneName;
  // A content label for the scene; nothing reads it.
  std::string assetLabelName;
  // Empty: no picture is shown.
  std::string backgroundName;
  // Empty: no music is started.
  std::string bgmName;
  engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Additive;
};
