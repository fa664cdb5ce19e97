/*
 * Both lookups read the game's one channel table; the None kind is named apart, as it has no row
 * there.
 */
#include "games/drawing_quiz/DQReceiverHandler.h"

#include "games/drawing_quiz/DQChannels.h"

namespace drawing_quiz {

std::optional<Constants::NetworkDataType> DQReceiverHandler::ToType(std::string_view channel) {
  return Channels().ToKind(channel);
}

std::string_view DQReceiverHandler::TypeName(NetworkDataType type) {
  if (type == NetworkDataType::None) return "None";
  return Channels().Name(type);
}

}  // namespace drawing_quiz
