#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "games/zorbek/data/Constants.h"
#include "games/zorbek/data/ZBKGameData.h"

namespace zorbek {

// The owner's authority over the record: the players' requests (channel "Server") and the
// server's session updates change the owner's record and name what to broadcast. The server
// checks who sends; these checks keep each request to its phase and its values, so a late or
// repeated request changes nothing.
class ZBKOwnerProcess {
 public:
  using Kind = Constants::NetworkDataType;

  struct Broadcast {
    Kind kind = Kind::None;
    bool loopBack = true;
    // The text to send instead of the record (the answer to a record request).
    std::optional<std::string> text;
  };
  struct Context {
    // The session's players (not its observers), for the first Ready.
    std::function<std::vector<int32_t>()> playerIDs;
    // The owner's draw of a stab's outcome for the player on turn.
    std::function<ZBKGamePopUpData(int32_t userID, bool popup)> drawOutcome;
    // The owner's current state, by its full name.
    std::string currentState;
    // The ids the session updates have shown connected so far; the session update adds to it.
    // A player not connected yet is not leaving: only one shown connected before can leave.
    // Without it every player shown disconnected counts as gone.
    std::set<int32_t>* seenConnected = nullptr;
  };

  // A request's text; none when it is ignored.
  static std::optional<Broadcast> Process(ZBKGameData& record, std::string_view text,
                                          const Context& context);
  // The server's session update; none when it is ignored.
  static std::optional<Broadcast> SessionUpdate(ZBKGameData& record, std::string_view text,
                                                const Context& context);
  // The turn moves on.
  static Broadcast NextUser(ZBKGameData& record);

  static bool ShouldZorbek(const ZBKGameData& record);
};

}  // namespace zorbek
