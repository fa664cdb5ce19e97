#include "devtools/server/PushWriters.h"

#include <pthread.h>

#include <algorithm>
#include <boost/asio/post.hpp>
#include <iterator>

#include "devtools/server/PushSocket.h"

namespace devserver {

namespace net = boost::asio;
using Clock = std::chrono::steady_clock;

PushWriters::PushWriters(std::size_t threads) {
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
    auto lane = std::make_unique<Lane>();
    std::promise<void> finished;
    lane->finished = finished.get_future();
    lane->thread = std::thread([lane = lane.get(), finished = std::move(finished)]() mutable {
      pthread_setname_np(pthread_self(), "devserver-push");
      Run(*lane);
      finished.set_value();
    });
    _lanes.push_back(std::move(lane));
  }
}

PushWriters::~PushWriters() { Stop(std::chrono::milliseconds(0)); }

void PushWriters::Run(Lane& lane) {
  std::vector<Entry> batch;
  auto lastWork = Clock::now();
  for (;;) {
    // The lock only when something was handed over: a thread that took it on every turn would
    // make the server's thread wait for it, and wake it again, on almost every hand-over.
    if (lane.handed.load(std::memory_order_acquire)) {
      std::lock_guard lock(lane.mutex);
      batch.swap(lane.inbox);
      lane.handed.store(false, std::memory_order_relaxed);
    }
    bool worked = !batch.empty();
    for (Entry& e : batch) {
      if (e.frame) {
        e.socket->Send(std::move(e.frame), e.updateOfSession);
      } else {
        e.socket->Close(e.abrupt);
      }
    }
    batch.clear();
    if (lane.io.poll() > 0) worked = true;
    if (worked) {
      lastWork = Clock::now();
      continue;
    }
    if (lane.io.stopped()) return;
    if (Clock::now() - lastWork < kStayAwake) {
      std::this_thread::yield();
      continue;
    }
    {
      std::lock_guard lock(lane.mutex);
      if (!lane.inbox.empty()) continue;
      lane.asleep = true;
    }
    // Until a socket's own work or a hand-over's wake-up (see Hand).
    if (lane.io.run_one() == 0) return;
    {
      std::lock_guard lock(lane.mutex);
      lane.asleep = false;
    }
    lastWork = Clock::now();
  }
}

void PushWriters::Hand(Lane& lane, std::vector<Entry>& entries) {
  bool wake = false;
  {
    std::lock_guard lock(lane.mutex);
    if (lane.inbox.empty()) {
      lane.inbox.swap(entries);
    } else {
      lane.inbox.insert(lane.inbox.end(), std::make_move_iterator(entries.begin()),
                        std::make_move_iterator(entries.end()));
    }
    lane.handed.store(true, std::memory_order_release);
    wake = lane.asleep;
    lane.asleep = false;
  }
  entries.clear();
  // A thread that is awake takes the entries on its next turn; only a sleeping one costs a
  // wake-up, and only once.
  if (wake) net::post(lane.io, [] {});
}

std::size_t PushWriters::NextLane() {
  std::size_t lane = _next;
  _next = (_next + 1) % _lanes.size();
  return lane;
}

void PushWriters::Queue(const std::shared_ptr<PushSocket>& socket,
                        std::shared_ptr<const std::string> frame, int updateOfSession) {
  _lanes[socket->Lane()]->queued.push_back({socket, std::move(frame), updateOfSession, false});
}

void PushWriters::Flush() {
  for (auto& lane : _lanes) {
    if (!lane->queued.empty()) Hand(*lane, lane->queued);
  }
}

void PushWriters::Close(const std::shared_ptr<PushSocket>& socket, bool abrupt) {
  _lanes[socket->Lane()]->queued.push_back({socket, nullptr, 0, abrupt});
  Flush();
}

void PushWriters::Stop(std::chrono::milliseconds patience) {
  if (_stopped) return;
  _stopped = true;
  // Without work to wait for, each thread returns once its sockets have closed.
  for (auto& lane : _lanes) lane->work.reset();
  auto until = Clock::now() + patience;
  for (auto& lane : _lanes) lane->finished.wait_until(until);
  for (auto& lane : _lanes) {
    lane->io.stop();
    lane->thread.join();
  }
}

}  // namespace devserver
