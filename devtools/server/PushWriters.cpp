#include "devtools/server/PushWriters.h"

#include <pthread.h>

#include <algorithm>
#include <boost/asio/post.hpp>

#include "devtools/server/PushSocket.h"

namespace devserver {

namespace net = boost::asio;

PushWriters::PushWriters(std::size_t threads) {
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
    auto lane = std::make_unique<Lane>();
    std::promise<void> finished;
    lane->finished = finished.get_future();
    lane->thread = std::thread([io = &lane->io, finished = std::move(finished)]() mutable {
      pthread_setname_np(pthread_self(), "devserver-push");
      Run(*io);
      finished.set_value();
    });
    _lanes.push_back(std::move(lane));
  }
}

void PushWriters::Run(net::io_context& io) {
  // A thread that has just written stays awake a little while (giving way to others), so the
  // next frames handed over find it running: waking a sleeping thread costs about as much as
  // the write it is woken for.
  auto lastWork = std::chrono::steady_clock::now();
  for (;;) {
    if (io.poll() > 0) {
      lastWork = std::chrono::steady_clock::now();
      continue;
    }
    if (io.stopped()) return;
    if (std::chrono::steady_clock::now() - lastWork < kStayAwake) {
      std::this_thread::yield();
      continue;
    }
    if (io.run_one() == 0) return;
    lastWork = std::chrono::steady_clock::now();
  }
}

PushWriters::~PushWriters() { Stop(std::chrono::milliseconds(0)); }

std::size_t PushWriters::NextLane() {
  std::size_t lane = _next;
  _next = (_next + 1) % _lanes.size();
  return lane;
}

void PushWriters::Queue(const std::shared_ptr<PushSocket>& socket,
                        std::shared_ptr<const std::string> frame, int updateOfSession) {
  _lanes[socket->Lane()]->queued.push_back({socket, std::move(frame), updateOfSession});
}

void PushWriters::Flush() {
  for (auto& lane : _lanes) {
    if (lane->queued.empty()) continue;
    net::post(lane->io, [batch = std::move(lane->queued)]() mutable {
      for (Entry& e : batch) e.socket->Send(std::move(e.frame), e.updateOfSession);
    });
    lane->queued.clear();
  }
}

void PushWriters::Close(const std::shared_ptr<PushSocket>& socket, bool abrupt) {
  Flush();
  net::post(_lanes[socket->Lane()]->io, [socket, abrupt] { socket->Close(abrupt); });
}

void PushWriters::Stop(std::chrono::milliseconds patience) {
  if (_stopped) return;
  _stopped = true;
  // Without work to wait for, each thread returns once its sockets have closed.
  for (auto& lane : _lanes) lane->work.reset();
  auto until = std::chrono::steady_clock::now() + patience;
  for (auto& lane : _lanes) lane->finished.wait_until(until);
  for (auto& lane : _lanes) {
    lane->io.stop();
    lane->thread.join();
  }
}

}  // namespace devserver
