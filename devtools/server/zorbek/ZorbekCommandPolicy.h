#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace devserver::zorbek {

// What the general command channel lets through in a barrel-game session. The owner's client
// decides everything; the server checks only who sends: the owner's broadcasts come from the
// owner, requests carry their sender's own id, and the turn's messages come from the player
// on turn in the owner's last broadcast record.
class ZorbekCommandPolicy {
 public:
  static constexpr int AppId = 14;

  struct Sender {
    int userId = 0;
    bool isOwner = false;
    bool isObserver = false;
  };
  struct Refusal {
    unsigned status;
    std::string message;
  };
  // The turn as the owner last broadcast it; `open` from "Create" until "Restart".
  struct Turn {
    bool open = false;
    int userId = 0;
  };

  static std::optional<Refusal> Check(const Sender& sender, const Turn& turn,
                                      std::string_view channel, const nlohmann::json* message);
  // The turn after the owner's broadcast on `channel` (already let through).
  static Turn AfterBroadcast(const Turn& turn, std::string_view channel,
                             const nlohmann::json* message);

  static bool IsBroadcast(std::string_view channel);
  static bool IsTurnRelay(std::string_view channel);

 private:
  static std::optional<Refusal> CheckServerRequest(const Sender& sender, const Turn& turn,
                                                   const nlohmann::json* message);
};

}  // namespace devserver::zorbek
