#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frame/data/Constants.h"
#include "games/martial/flow/Constants.h"

namespace martial {

// What a martial client does with the host messages of its matchmaking: the owner answers the
// members' requests on "Server" by telling everyone to cancel or retry, every member follows
// the owner's command, and a change in the session's users before the match is made means a
// member of the group has left. Observers do nothing. The scene root hands it each message.
class MAR_HostMessages {
 public:
  // The "MartialUsersUpdated" message: {"martial": {"user_ids": [host user ids]}}.
  struct WSUserUpdatedData {
    struct Data {
      std::vector<int32_t> user_ids;
    };
    Data martial;
    // None unless the text is that object with a list of ids in int32 range.
    static std::optional<WSUserUpdatedData> Parse(const std::string& text);
  };

  // Where the handling ends; each defaults to martial's own (MAR_Util, PhotonManager,
  // MAR_UIController), tests record them.
  struct Actions {
    std::function<void()> cancelMatching;
    std::function<void(common::Constants::MatchingGameResult)> startMatching;
    std::function<void()> showMatchMakingPlayerExitGuide;
    // Whether the room manager has matched; none without a room manager.
    std::function<std::optional<bool>()> isMatched;
  };
  static Actions DefaultActions();

  MAR_HostMessages() : actions(DefaultActions()) {}
  explicit MAR_HostMessages(Actions a) : actions(std::move(a)) {}

  void ReceiverListener(Constants::NetworkDataType type, const std::string& data);
  // The owner's answer to a request on "Server".
  void ownerProcess(const std::string& data);

  // The same ids in any order.
  static bool SameUsers(std::vector<int32_t> a, std::vector<int32_t> b);

  Actions actions;

 private:
  static common::Constants::MatchingGameResult StoredResult();
};

}  // namespace martial
