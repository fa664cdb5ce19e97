#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "games/drawing_quiz/draw/DQPixelData.h"
#include "server/SenderBase.h"
#include "server/drawing_quiz/DQReceiveEventData.h"

namespace drawing_quiz {

// Batches the pen's samples per drawer and posts each batch about once a second as an Add
// event. Requests go out one at a time, in the order they were made, so that the server's ids
// follow the drawing; a Clear or Undo waits for every request before it. A batch that fails
// without an answer from the server stays first and is sent again, with the request key of its
// first sending, up to MaxResends times.
class DQSender : public SenderBase<DQPixelData, DQSender> {
 public:
  static constexpr int MaxResends = 3;
  using StatusCallback = std::function<void(int32_t status)>;

  // Flushes the buffer, then stops the flush loop; what is queued still goes out.
  void StopSender() override;
  // Flushes, then posts a Clear or Undo stamped `time` once every earlier request is answered.
  void AddClear(int64_t time, StatusCallback onComplete);
  void AddUndo(int64_t time, StatusCallback onComplete);
  // Flushes, then calls back once every request made so far is answered.
  void AfterPending(std::function<void()> onComplete);
  // Moves the buffer's samples into the request queue (one Add per drawer).
  void Flush();

  bool IsSending() const { return !_queue.empty(); }
  std::size_t QueuedCount() const { return _queue.size(); }

 protected:
  engine::Routine SendRoutine() override;
  bool checkSameData(const DQPixelData& data) override {
    return _preSendData && _preSendData->Equals(data);
  }
  void LateUpdate() override { Pump(); }

 private:
  enum class Kind { Add, Clear, Undo, Marker };
  struct Request {
    Kind kind = Kind::Add;
    std::vector<DQPixelData> samples;
    int64_t time = 0;
    std::string requestKey;
    StatusCallback onComplete;
    bool inFlight = false;
    int resends = 0;
  };

  void AddCommand(Kind kind, int64_t time, StatusCallback onComplete);
  void Enqueue(Request request);
  void EnqueueAdd(std::vector<DQPixelData>& samples);
  void Pump();
  void Send(Request& request);
  void OnReply(uint64_t serial, int32_t status);
  static bool Answered(int32_t status) { return status >= 200 && status < 500; }

  std::deque<Request> _queue;
  uint64_t _serial = 0;
  uint64_t _inFlightSerial = 0;
  std::string _keyPrefix;
};

}  // namespace drawing_quiz
