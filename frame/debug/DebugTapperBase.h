#pragma once
#include "engine/Behaviour.h"

// What the debug menu needs of the automatic tapper, which lives with the developer tools.
class DebugTapperBase : public engine::Behaviour {
 public:
  // Starts tapping with the tapper's own settings.
  virtual void ManualStart() = 0;
};
