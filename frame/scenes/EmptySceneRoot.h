#pragma once
#include "frame/scenes/MySceneBase.h"

// The root of a game scene that has no game in it yet: it only hands its state root to the
// state machine.
class EmptySceneRoot : public MySceneBase<EmptySceneRoot> {
 protected:
  void Start() override { initState(); }
};
