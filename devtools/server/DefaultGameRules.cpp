#include "devtools/server/DefaultGameRules.h"

#include "devtools/server/RoomTicketRules.h"
#include "devtools/server/buzzer_quiz/BuzzerQuizRules.h"
#include "devtools/server/memory_game/MemoryGameRules.h"
#include "devtools/server/whiteboard/WhiteboardRules.h"

namespace devserver {

RulesList DefaultGameRules() {
  RulesList rules;
  rules.push_back(std::make_shared<buzzer_quiz::BuzzerQuizRules>());
  rules.push_back(std::make_shared<memory_game::MemoryGameRules>());
  rules.push_back(std::make_shared<whiteboard::WhiteboardRules>());
  rules.push_back(std::make_shared<RoomTicketRules>());
  return rules;
}

}  // namespace devserver
