#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

// Shows the frame rate measured over each half second of real time.
class FpsText : public engine::Behaviour {
 public:
  // "FPS:{0:.##}": at most two decimals, no trailing zeros.
  static std::string Format(double fps);
  double Fps() const { return _fps; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::ui::Text> _text;
  int _frameCount = 0;
  double _prevTime = 0;
  double _fps = 0;
};
