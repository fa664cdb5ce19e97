#pragma once
#include "engine/Behaviour.h"

// What the debug menu needs of the in-game log console, which lives with the developer tools.
class DebugConsoleBase : public engine::Behaviour {
 public:
  // Shows or hides the overlay; the console keeps collecting lines either way.
  virtual void SetShown(bool shown) = 0;
  virtual bool IsShown() const = 0;
};
