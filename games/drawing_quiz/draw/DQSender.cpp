/*
 * Turns buffered pen samples, clears, undos and markers into one queue that is worked off strictly
 * from the front. Enqueue, the replies and the end of each frame all call Pump, which starts a
 * request only when the front one is not in flight. OnReply either frees the front request for
 * another sending or removes it, and then pumps again.
 */
#include "games/drawing_quiz/draw/DQSender.h"

#include <random>

#include "engine/Log.h"
#include "server/NetworkManager.h"

namespace drawing_quiz {

engine::Routine DQSender::SendRoutine() {
  return FlushLoop([this](int32_t, std::vector<DQPixelData> samples) { EnqueueAdd(samples); });
}

void DQSender::Flush() {
  SenderBase::Flush([this](int32_t, std::vector<DQPixelData> samples) { EnqueueAdd(samples); });
}

void DQSender::EnqueueAdd(std::vector<DQPixelData>& samples) {
  Request request;
  request.kind = Kind::Add;
  request.samples = std::move(samples);
  Enqueue(std::move(request));
}

// The flush comes first so that the last samples of the buffer are queued before the loop ends.
void DQSender::StopSender() {
  Flush();
  SenderBase::StopSender();
}

void DQSender::AddClear(int64_t time, StatusCallback onComplete) {
  AddCommand(Kind::Clear, time, std::move(onComplete));
}

void DQSender::AddUndo(int64_t time, StatusCallback onComplete) {
  AddCommand(Kind::Undo, time, std::move(onComplete));
}

// Flushing first puts the samples drawn before the command ahead of it in the queue.
void DQSender::AddCommand(Kind kind, int64_t time, StatusCallback onComplete) {
  Flush();
  Request request;
  request.kind = kind;
  request.time = time;
  request.onComplete = std::move(onComplete);
  Enqueue(std::move(request));
}

// The marker is never posted; it waits its turn in the queue. It also runs after an earlier
// request was given up, so it tells that the queue has passed this point, not that everything
// succeeded.
void DQSender::AfterPending(std::function<void()> onComplete) {
  Flush();
  Request marker;
  marker.kind = Kind::Marker;
  marker.onComplete = [onComplete = std::move(onComplete)](int32_t) {
    if (onComplete) onComplete();
  };
  Enqueue(std::move(marker));
}

void DQSender::Enqueue(Request request) {
  if (_keyPrefix.empty()) {
    // Unique per run, so that a key never meets an event of an earlier run on the server.
    std::random_device random;
    _keyPrefix = "dq-" + std::to_string(random()) + "-" + std::to_string(random());
  }
  // The key is made here and not in Send, so a resend carries the same one.
  request.requestKey = _keyPrefix + "-" + std::to_string(++_serial);
  _queue.push_back(std::move(request));
  Pump();
}

// Markers at the front are completed in a loop until a real request is met. Each is removed before
// its callback runs, because the callback may enqueue and so enter Pump again.
void DQSender::Pump() {
  while (!_queue.empty() && !_queue.front().inFlight) {
    Request& front = _queue.front();
    if (front.kind != Kind::Marker) {
      Send(front);
      return;
    }
    StatusCallback done = std::move(front.onComplete);
    _queue.pop_front();
    if (done) done(200);
  }
}

void DQSender::Send(Request& request) {
  NetworkManager* net = NetworkManager::Instance();
  // Without a manager the request stays first and not in flight, so the next LateUpdate tries
  // again.
  if (!net) return;
  request.inFlight = true;
  // Each sending gets a new serial, resends too, so OnReply can drop a late reply to an earlier
  // sending.
  const uint64_t serial = ++_inFlightSerial;
  engine::Ref<DQSender> self(this);
  auto reply = [self, serial](const DQReceiveEventData&, int32_t status) {
    if (self) self->OnReply(serial, status);
  };
  switch (request.kind) {
    case Kind::Add:
      net->DrawingQuizEventAdd(request.samples, request.requestKey, reply);
      break;
    case Kind::Clear:
      net->DrawingQuizEventClear(request.time, request.requestKey, reply);
      break;
    case Kind::Undo:
      net->DrawingQuizEventUndo(request.time, request.requestKey, reply);
      break;
    case Kind::Marker:
      break;
  }
}

void DQSender::OnReply(uint64_t serial, int32_t status) {
  if (serial != _inFlightSerial || _queue.empty() || !_queue.front().inFlight) return;
  Request& front = _queue.front();
  // A 404 counts as answered and ends the request at once. A lasting 503 is sent four times, the
  // first sending plus three resends, and then its status goes to the callback.
  if (!Answered(status) && front.resends < MaxResends) {
    ++front.resends;
    front.inFlight = false;
    engine::Log::Warning("DQSender: an event failed with status " + std::to_string(status) +
                         ", sending it again");
    Pump();
    return;
  }
  Request done = std::move(front);
  _queue.pop_front();
  if (done.onComplete) done.onComplete(status);
  Pump();
}

}  // namespace drawing_quiz
