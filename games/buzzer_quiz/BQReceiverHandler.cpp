/*
 * Both lookups read the same channel table, so a channel's type and its printed name cannot drift
 * apart.
 */
#include "games/buzzer_quiz/BQReceiverHandler.h"

#include "games/buzzer_quiz/BQChannels.h"

namespace buzzer_quiz {

std::optional<Constants::NetworkDataType> BQReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view BQReceiverHandler::TypeName(NetworkDataType type) {
  // Answered here, without asking the table.
  if (type == NetworkDataType::None) return "None";
  return Channels().Name(type);
}

}  // namespace buzzer_quiz
