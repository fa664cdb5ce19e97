#pragma once
#include <cstdint>
#include <optional>

#include "games/quorvel/flow/QVViewState.h"

namespace quorvel {

// The question with its candidates: a playing member's tap, and the time-up, send the vote.
// One accepted vote for a candidate per question; a vote is never sent twice at once.
class QVStateGameVoting : public QVViewState {
 public:
  void Vote(int32_t userID);
  bool IsVoteInFlight() const { return _inFlight; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void HideView(QV_UIController& ui, std::function<void()> onHidden) override;

 private:
  void Send(int32_t userID);

  bool _inFlight = false;
  // A time-up vote that came while another was on its way; it goes if that one fails.
  std::optional<int32_t> _waiting;
  // Replies of an earlier question's votes are not this question's.
  int _question = 0;
};

}  // namespace quorvel
