#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "games/quorvel/data/Constants.h"
#include "server/GameReceiverHandler.h"

namespace quorvel {

// Keeps the voting game's push channels and hands each on as its kind with the push's JSON
// text: first to the states' pre-receive listeners (which see the record before the merge),
// then to the scene root.
class QVReceiverHandler
    : public common::GameReceiverHandler<QVReceiverHandler, Constants::NetworkDataType> {
 public:
  using NetworkDataType = Constants::NetworkDataType;

  static std::optional<NetworkDataType> ToType(std::string_view channel);
  static std::string_view TypeName(NetworkDataType type);

  ReceiveEvent _onPreReceiveListener;
};

}  // namespace quorvel
