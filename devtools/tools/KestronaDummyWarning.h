#pragma once
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

// The harness's warning: one text and a close button; closing runs the completion and then
// removes the dialog.
class KestronaDummyWarning : public engine::Behaviour {
 public:
  // Builds the dialog under `parent` and opens it.
  static KestronaDummyWarning* Open(engine::GameObject* parent, const std::string& text,
                                    std::function<void()> onComplete);
  const std::string& Text() const { return _text; }
  void Close();

 private:
  std::string _text;
  std::function<void()> _onComplete;
  bool _closed = false;
};
