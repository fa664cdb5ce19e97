#pragma once
#include <string>

#include "frame/states/StateBase.h"

namespace drawing_quiz {

// The resync: resets the drawings, reads the whole game and its events from the server and
// jumps to the screen of the record's phase.
class DQStateGameSync : public StateBase {
 protected:
  void OnEnable() override;

 private:
  void OnReply(const std::string& reply);
};

}  // namespace drawing_quiz
