/*
 * Collects samples into one pending batch and posts it at the end of a frame when no request is
 * running and the interval has passed. The reply's status goes to the callback with the batch's
 * order number.
 */
#include "games/drawing_quiz/draw/DQSenderTest.h"

#include "engine/Object.h"
#include "engine/Time.h"
#include "server/NetworkManager.h"
#include "server/drawing_quiz/DQReceiveEventData.h"

namespace drawing_quiz {

int32_t DQSenderTest::AddData(const DQPixelData& data) {
  // The previous sample is remembered across batches, so a repeat is refused even right after a
  // send.
  if (_previous && _previous->Equals(data)) return -1;
  _previous = data;
  _pending.push_back(data);
  return _order;
}

void DQSenderTest::LateUpdate() {
  if (_inFlight || _pending.empty()) return;
  const double now = engine::Time::unscaledTime();
  // Frame steps of 1/30 s sum to 0.5 s only within a rounding error.
  if (_lastSendAt &&
      (now - *_lastSendAt) * 1000.0 + engine::kTimeEpsilon * 1000.0 < SendIntervalMinMs)
    return;
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  std::vector<DQPixelData> batch = std::move(_pending);
  _pending.clear();
  // Samples added from now on belong to the next number: while batch 1 is in flight, PendingOrder
  // is 2.
  const int32_t order = _order++;
  _inFlight = true;
  _lastSendAt = now;
  engine::Ref<DQSenderTest> self(this);
  net->DrawingQuizEventAdd(batch, false,
                           [self, order](const DQReceiveEventData&, int32_t status) {
                             if (self) self->OnReply(order, status);
                           });
}

void DQSenderTest::OnReply(int32_t order, int32_t status) {
  // Cleared before the callback, which therefore sees IsSending as false.
  _inFlight = false;
  if (_onComplete) _onComplete(order, status);
}

}  // namespace drawing_quiz
