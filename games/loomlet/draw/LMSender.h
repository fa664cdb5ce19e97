#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/SenderBase.h"
#include "ui/canvas/PixelData.h"

namespace loomlet {

// Batches the drawer's pen samples per turn and posts each turn's batch once a flush interval
// as one Add event. A batch that got no answer from the server goes back to the front of its
// turn's buffer, so that it is sent again before anything drawn later and before a Back or
// Clear; a batch the server refused is dropped.
class LMSender : public SenderBase<PixelData, LMSender> {
 public:
  // A Back or Clear waits for at most this many rounds of sending again.
  static constexpr int MaxResends = 3;

  // Flushes every turn's buffer at once; `onComplete` (may be empty) runs once when every
  // request of the flush has answered, at once when nothing was buffered.
  void SendDataInBuffer(std::function<void()> onComplete);
  // Flushes (no completion), then stops the routine.
  void StopSender() override;
  // Requests issued and not answered yet.
  int InFlight() const { return _inFlight; }

 protected:
  engine::Routine SendRoutine() override;
  bool checkSameData(const PixelData& data) override {
    return _preSendData && _preSendData->x == data.x && _preSendData->y == data.y;
  }

 private:
  // One round: sends the buffer, then calls `onAnswered` with whether some batch came back.
  void SendRound(std::function<void(bool resend)> onAnswered);
  void SendUntilDelivered(int round, std::function<void()> onComplete);
  void Requeue(int32_t order, std::vector<PixelData> samples);
  // Whether a reply is the server's answer (stored or refused) rather than no answer.
  static bool Answered(const std::string& reply);

  int _inFlight = 0;
};

}  // namespace loomlet
