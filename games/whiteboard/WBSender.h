#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/scenes/SingletonMonoBehaviour.h"
#include "server/whiteboard/WBPixelData.h"
#include "server/whiteboard/WsWhiteboardEventData.h"

namespace whiteboard {

// Cuts the pen's samples into batches and posts them as Add events, one at a time and in the
// order they were made (a stroke split over batches is joined up in that order), at most one
// request per SendIntervalMinMs. A batch that fails with anything but 422 is sent again with
// the same request key, up to MaxResends times, before it is given up.
class WBSender : public SingletonMonoBehaviour<WBSender> {
 public:
  static constexpr int32_t SendIntervalMinMs = 500;
  static constexpr int MaxResends = 3;
  // The board has no room: not worth sending again.
  static constexpr int32_t StatusBoardFull = 422;

  using Completion =
      std::function<void(int32_t order, const WsWhiteboardEventData& reply, int32_t status)>;

  struct SendBuffer {
    int32_t order = 0;
    std::vector<WBPixelData> samples;
  };
  struct SendDataInfo {
    int32_t order = 0;
    std::vector<WBPixelData> samples;
    Completion completion;
    bool inFlight = false;
    int resends = 0;
    std::string requestKey;
  };

  // -1 when the sample is missing or repeats the last one; otherwise the open batch's size.
  int AddData(int32_t order, const WBPixelData* sample);
  // Closes the open batch into the queue.
  void SendData(Completion completion);
  // Whether a reply reports the batch stored under an id.
  static bool IsStored(const WsWhiteboardEventData& reply, int32_t status) {
    return status >= 200 && status < 300 && reply.whiteboard_event.id > 0;
  }
  bool IsSending() const { return !_queue.empty(); }
  bool HasOpenBatch() const { return _open.has_value(); }
  int32_t OpenOrder() const { return _open ? _open->order : 0; }
  // The samples not yet answered for, oldest first: the queue, then the open batch.
  std::vector<std::vector<WBPixelData>> PendingSamples() const;
  const std::deque<SendDataInfo>& Queue() const { return _queue; }

 protected:
  void LateUpdate() override;

 private:
  void Send(SendDataInfo& entry);
  void OnReply(uint64_t serial, const WsWhiteboardEventData& reply, int32_t status);

  std::optional<SendBuffer> _open;
  std::deque<SendDataInfo> _queue;
  std::optional<WBPixelData> _lastAdded;
  double _lastSend = -1e9;
  uint64_t _batchSerial = 0;  // keys the batches of this run
  uint64_t _inFlightSerial = 0;
  std::string _keyPrefix;
};

}  // namespace whiteboard
