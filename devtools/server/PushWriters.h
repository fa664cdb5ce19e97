#pragma once
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

class PushSocket;

// The threads that own the push sockets: each socket is read and written on one of them, so a
// command's frames leave for its readers side by side instead of one after another on the
// server's thread. The server's thread hands frames over in batches (Queue, then Flush): one
// hand-over per thread per request, in the order queued, so every socket sees its frames in
// the order the server made them.
class PushWriters {
 public:
  explicit PushWriters(std::size_t threads);
  ~PushWriters();
  PushWriters(const PushWriters&) = delete;
  PushWriters& operator=(const PushWriters&) = delete;

  std::size_t Threads() const { return _lanes.size(); }
  // The thread for the next socket, in turn.
  std::size_t NextLane();
  boost::asio::io_context& Io(std::size_t lane) { return _lanes[lane]->io; }

  // The server's thread only.
  void Queue(const std::shared_ptr<PushSocket>& socket, std::shared_ptr<const std::string> frame,
             int updateOfSession);
  void Flush();
  // After the frames queued before it.
  void Close(const std::shared_ptr<PushSocket>& socket, bool abrupt);

  // Lets each thread finish its sockets' last writes (within `patience`), then stops them all.
  // Nothing runs on them afterwards; their sockets go with this object.
  void Stop(std::chrono::milliseconds patience);

  // A thread that has just worked stays awake this long before it sleeps, so that the next
  // hand-over finds it running: waking a sleeping thread costs the server's thread about as
  // much as a write to a socket.
  static constexpr std::chrono::microseconds kStayAwake{200};

 private:
  struct Entry {
    std::shared_ptr<PushSocket> socket;
    std::shared_ptr<const std::string> frame;  // none: close the socket
    int updateOfSession = 0;
    bool abrupt = false;
  };
  struct Lane {
    boost::asio::io_context io{1};
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work{
        io.get_executor()};
    std::thread thread;
    std::future<void> finished;
    std::vector<Entry> queued;  // the server's thread's, until Flush
    std::mutex mutex;           // guards inbox and asleep
    std::vector<Entry> inbox;   // handed over, not yet taken by the lane's thread
    bool asleep = false;        // the lane's thread waits on its io_context alone
    std::atomic<bool> handed{false};  // the inbox has entries; set and cleared under the mutex
  };

  static void Run(Lane& lane);
  static void Hand(Lane& lane, std::vector<Entry>& entries);

  std::vector<std::unique_ptr<Lane>> _lanes;
  std::size_t _next = 0;
  bool _stopped = false;
};

}  // namespace devserver
