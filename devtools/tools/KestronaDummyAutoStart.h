#pragma once
#include <memory>

#include "engine/Behaviour.h"
#include "engine/Routine.h"

// Presses the harness's buttons for unattended runs (headless players, scripted games): once
// a room is joined, the owner starts a session as soon as the room holds enough players; any
// other player waits until the room has a session and then starts as one of its players.
// Off unless a mode is set for the player.
class KestronaDummyAutoStart : public engine::Behaviour {
 public:
  enum class Mode { Off, Owner, Other };
  static Mode CurrentMode();
  static void SetMode(Mode mode);
  // Seconds between tries.
  static constexpr double kRetrySeconds = 1.0;

 protected:
  void Start() override;

 private:
  engine::Routine run(Mode mode);
};
