#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "frame/scenes/SingletonMonoBehaviour.h"

// Base of the batching senders of the drawing games: samples are buffered per integer key
// and the subclass's routine sends each key's samples as one request per interval. T is the
// sample type, U the sender type itself.
template <class T, class U>
class SenderBase : public SingletonMonoBehaviour<U> {
 public:
  using Buffer = std::vector<std::pair<int32_t, std::vector<T>>>;  // keys in first-added order

  static constexpr int32_t DefaultFlushIntervalMS = 1000;

  int32_t FlushInterval() const { return _flushInterval; }
  void SetFlushInterval(int32_t ms) { _flushInterval = ms; }
  double SendInterval() const { return _flushInterval / 1000.0; }

  bool Running() const { return _running && !_sendRoutine.IsDone(); }

  void StartSender() {
    if (Running()) {
      engine::Log::Warning("already sendRoutine started");
      return;
    }
    _buffer.clear();
    _running = true;
    _sendRoutine = this->StartRoutine(SendRoutine());
  }

  void AddData(int32_t key, const std::optional<T>& data) {
    if (!data || checkSameData(*data)) return;
    auto it = std::find_if(_buffer.begin(), _buffer.end(),
                           [key](const auto& entry) { return entry.first == key; });
    if (it == _buffer.end())
      _buffer.emplace_back(key, std::vector<T>{*data});
    else
      it->second.push_back(*data);
    _preSendData = *data;
  }

  virtual void StopSender() {
    if (!Running()) return;
    _sendRoutine.Stop();
    _sendRoutine = {};
    _running = false;
    _preSendData.reset();
  }

  const Buffer& PendingData() const { return _buffer; }

 protected:
  // The subclass's send loop, resumed once per frame; FlushLoop is the usual one.
  virtual engine::Routine SendRoutine() = 0;
  virtual bool checkSameData(const T& data) { return false; }

  // Every SendInterval: each key's samples to `sendKey`, in key order, without waiting for
  // replies; the buffer is then empty.
  engine::Routine FlushLoop(std::function<void(int32_t, std::vector<T>)> sendKey) {
    for (;;) {
      co_await engine::WaitSeconds{SendInterval()};
      Flush(sendKey);
    }
  }
  void Flush(const std::function<void(int32_t, std::vector<T>)>& sendKey) {
    Buffer batch = std::move(_buffer);
    _buffer.clear();
    for (auto& [key, samples] : batch) sendKey(key, std::move(samples));
  }

  int32_t _flushInterval = DefaultFlushIntervalMS;
  Buffer _buffer;
  std::optional<T> _preSendData;

 private:
  engine::RoutineHandle _sendRoutine;
  bool _running = false;
};
