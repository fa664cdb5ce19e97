#pragma once
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "games/loomlet/data/LMRecords.h"

class Drawing;

namespace loomlet {

// Replays a stored history into the strip's pictures, one event a frame, on the watcher's
// canvas, which then holds the current turn's strokes (or nothing when the history ends in an
// earlier turn).
class RestoreDrawing : public engine::Behaviour {
 public:
  engine::Ref<Drawing> _canvas;

  void Restore(WsLoomletEventDataList events, std::function<void()> onComplete);
  bool Running() const { return !_routine.IsDone(); }

 private:
  engine::Routine Replay(WsLoomletEventDataList events, std::function<void()> onComplete);

  engine::RoutineHandle _routine;
};

}  // namespace loomlet
