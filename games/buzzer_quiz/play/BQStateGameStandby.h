#pragma once
#include <string>

#include "engine/Event.h"
#include "engine/Object.h"
#include "frame/states/StateBase.h"
#include "games/buzzer_quiz/data/Constants.h"

namespace engine {
class GameObject;
}

namespace buzzer_quiz {

// The waiting screen of a client that joins a running game: it waits for the next question or
// the end of the game and merges only those two pushes.
class BQStateGameStandby : public StateBase {
 public:
  void ReceiveListener(Constants::NetworkDataType type, const std::string& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::GameObject> go;
  engine::Connection _receiveConnection;
};

}  // namespace buzzer_quiz
