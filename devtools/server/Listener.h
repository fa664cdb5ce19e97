#pragma once
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>

namespace devserver {

class ServerCore;

// Accepts connections and hands each to a new HttpConnection.
class Listener : public std::enable_shared_from_this<Listener> {
 public:
  Listener(ServerCore& core);
  // Binds and listens; false with the reason in `error`.
  bool Open(const std::string& address, uint16_t port, std::string& error);
  uint16_t Port() const;
  void Run();
  void Close();

  // After a failed accept (no descriptor left, say) the listener waits this long before it
  // tries again, so that it does not spin while the others' connections free descriptors.
  static constexpr auto kRetryDelay = std::chrono::milliseconds(50);

 private:
  void DoAccept();

  ServerCore& _core;
  boost::asio::ip::tcp::acceptor _acceptor;
  boost::asio::steady_timer _retry;
};

}  // namespace devserver
