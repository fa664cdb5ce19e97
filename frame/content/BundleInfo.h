#pragma once
#include <string>

#include "engine/World.h"

// The content bundles' version text of this player (empty unless set).
class BundleInfo {
 public:
  static std::string& version() { return engine::World::Current().Service<State>().version; }

 private:
  struct State {
    std::string version;
  };
};
