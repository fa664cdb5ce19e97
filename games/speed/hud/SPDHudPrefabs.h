#pragma once
#include "engine/GameObject.h"

namespace speed {

// The HUD's templates built in code: the seat icons, the field layer, the start, shuffle,
// clear (ranks 1 to 4) and finish banners and the toast, each clip calling OnStart and
// OnComplete.
class SPDHudPrefabs {
 public:
  static constexpr float StartSeconds = 1.5f, ShuffleSeconds = 1.0f, ClearSeconds = 2.0f,
                         FinishSeconds = 2.0f, ToastSeconds = 2.0f;
  static void Register();
};

}  // namespace speed
