#pragma once
#include <string>

#include "frame/states/StateBase.h"

namespace buzzer_quiz {

// Reads the game record from the server and moves on to the screen it calls for: the result
// (game over), standby (a question is running) or the rule setting.
class BQStateGameSync : public StateBase {
 protected:
  void OnEnable() override;

 private:
  void OnReply(const std::string& text);
};

}  // namespace buzzer_quiz
