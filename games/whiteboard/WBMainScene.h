#pragma once
#include "frame/MySceneBase.h"

namespace whiteboard {

// The root of the whiteboard's scene: starts its states at the loading state.
class WBMainScene : public MySceneBase<WBMainScene> {
 public:
  // Every state change of the board: no fades, on root 0.
  template <class T>
  static T* ChangeState() {
    return ChangeStateWithoutFade<T>();
  }

 protected:
  void Start() override;
};

}  // namespace whiteboard
