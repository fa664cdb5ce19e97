#pragma once
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace devtools {

// Takes a screenshot of one camera at the end of a frame and shows it in an image.
class NativeShareTest : public engine::Behaviour {
 public:
  engine::Ref<engine::render::Camera> camera;
  engine::Ref<engine::ui::Image> image;

  void TakeScreenShot();
  static void Register();

 private:
  engine::Routine takeScreenShotRoutine();
};

}  // namespace devtools
