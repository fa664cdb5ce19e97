/*
 * Moves samples from an open batch through a queue to the server. AddData fills the open batch,
 * SendData closes it, and LateUpdate posts the front of the queue once the previous request is
 * answered and the interval has passed. OnReply either leaves the batch at the front for another
 * try or removes it and runs its completion.
 */
#include "games/whiteboard/WBSender.h"

#include <random>

#include "engine/Log.h"
#include "engine/Time.h"
#include "server/NetworkManager.h"

namespace whiteboard {

int WBSender::AddData(int32_t order, const WBPixelData* sample) {
  // _lastAdded outlives the batch, so a new batch cannot begin by repeating the last sample of the
  // one before.
  if (!sample || (_lastAdded && *_lastAdded == *sample)) return -1;
  // The first sample fixes the batch's order; the argument is ignored for later ones.
  if (!_open) _open = SendBuffer{order, {}};
  _open->samples.push_back(*sample);
  _lastAdded = *sample;
  return static_cast<int>(_open->samples.size());
}

void WBSender::SendData(Completion completion) {
  if (!_open) return;
  if (_keyPrefix.empty()) {
    // Unique per run, so that a key never meets a batch of an earlier run on the server.
    std::random_device random;
    _keyPrefix = std::to_string(random()) + "-" + std::to_string(random());
  }
  SendDataInfo entry;
  entry.order = _open->order;
  entry.samples = std::move(_open->samples);
  entry.completion = std::move(completion);
  entry.requestKey = _keyPrefix + "-" + std::to_string(++_batchSerial);
  _queue.push_back(std::move(entry));
  _open.reset();
}

std::vector<std::vector<WBPixelData>> WBSender::PendingSamples() const {
  std::vector<std::vector<WBPixelData>> out;
  for (const auto& e : _queue) out.push_back(e.samples);
  if (_open) out.push_back(_open->samples);
  return out;
}

void WBSender::LateUpdate() {
  if (_queue.empty() || _queue.front().inFlight) return;
  const double now = engine::Time::realtimeSinceStartup();
  // A send at 10.0 s blocks one at 10.4 s (400 ms) and allows one at 10.5 s; the tiny addition
  // absorbs rounding. Resends wait for this too.
  if ((now - _lastSend) * 1000.0 + 1e-6 < SendIntervalMinMs) return;
  _lastSend = now;
  Send(_queue.front());
}

void WBSender::Send(SendDataInfo& entry) {
  NetworkManager* net = NetworkManager::Instance();
  if (!net) return;
  entry.inFlight = true;
  const uint64_t serial = ++_inFlightSerial;
  engine::Ref<WBSender> self(this);
  net->WhiteboardEventAdd(entry.samples, entry.requestKey,
                          [self, serial](const WsWhiteboardEventData& reply, int32_t status) {
                            if (self) self->OnReply(serial, reply, status);
                          });
}

void WBSender::OnReply(uint64_t serial, const WsWhiteboardEventData& reply, int32_t status) {
  // Drops a second reply to a request, or one to an earlier try, since each send takes a new
  // serial.
  if (serial != _inFlightSerial || _queue.empty() || !_queue.front().inFlight) return;
  SendDataInfo& entry = _queue.front();
  const bool stored = IsStored(reply, status);
  // With MaxResends at 3 a batch is posted at most four times; after that its completion gets the
  // failed status.
  if (!stored && status != StatusBoardFull && entry.resends < MaxResends) {
    ++entry.resends;
    entry.inFlight = false;
    engine::Log::Warning("whiteboard: batch " + std::to_string(entry.order) +
                         " failed with status " + std::to_string(status) + ", sending it again");
    return;
  }
  // Leaves the queue before its completion runs, so that a replay there no longer counts it
  // as pending.
  SendDataInfo done = std::move(entry);
  _queue.pop_front();
  if (done.completion) done.completion(done.order, reply, status);
}

}  // namespace whiteboard
