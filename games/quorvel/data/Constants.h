#pragma once
#include <cstdint>
#include <string_view>

namespace quorvel {

// The voting game's fixed values; on the wire every enum is its integer value.
class Constants {
 public:
  // Whole seconds added to both ends of the answer and result countdowns: the server keeps
  // its windows open a little longer than the clients show them.
  static constexpr int QUESTION_TIMER_DELAY = 3;
  static constexpr std::string_view FIREBASE_EVENT_NAME = "quorvel_view";
  // The help page when no game server is set; otherwise the server's own (QVWebPages::HelpUrl).
  static constexpr std::string_view HELP_URL = "http://127.0.0.1:8080/pages/quorvel/help";

  enum class NetworkDataType : int32_t {
    None = 0,
    Ready = 1,
    Create = 2,
    Next = 3,
    Vote = 4,
    ConfirmResult = 5,
    FinishConfirmResult = 6,
    QuorvelPastVotingResultsOpen = 7,
    QuorvelPastVotingResultsClose = 8,
    RequestGameData = 9,
    UsersUpdated = 10,
    Restart = 11,
  };
};

}  // namespace quorvel
