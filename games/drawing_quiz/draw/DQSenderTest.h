#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "games/drawing_quiz/draw/DQPixelData.h"

namespace drawing_quiz {

// A development variant of the pen's sender, kept for trying the wire by hand; no game flow
// uses it. One pending batch carries an order number; at most one request is in flight, and a
// new one starts at the end of a frame only once SendIntervalMinMs have passed since the last.
class DQSenderTest : public engine::Behaviour {
 public:
  static constexpr int64_t SendIntervalMinMs = 500;
  // (order of the batch, status code of its reply; 0 without one).
  using CompleteCallback = std::function<void(int32_t order, int32_t status)>;

  // The order number of the batch the sample joined, or -1 when it equals the previous sample.
  int32_t AddData(const DQPixelData& data);
  void SetOnComplete(CompleteCallback onComplete) { _onComplete = std::move(onComplete); }

  bool IsSending() const { return _inFlight; }
  int32_t PendingOrder() const { return _order; }
  const std::vector<DQPixelData>& PendingData() const { return _pending; }

 protected:
  void LateUpdate() override;

 private:
  void OnReply(int32_t order, int32_t status);

  std::vector<DQPixelData> _pending;
  std::optional<DQPixelData> _previous;
  int32_t _order = 1;
  bool _inFlight = false;
  // Unscaled seconds when the last request started; none before the first.
  std::optional<double> _lastSendAt;
  CompleteCallback _onComplete;
};

}  // namespace drawing_quiz
