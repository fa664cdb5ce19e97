#pragma once
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devtools/server/FaultInjector.h"
#include "devtools/server/WireRequest.h"

namespace devserver {

class ServerCore;

// One HTTP connection: reads requests one after another (keep-alive), applies injected faults,
// answers content and pictures itself, hands everything else to the API, and upgrades
// "/websocket" to a push socket.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(boost::asio::ip::tcp::socket socket, ServerCore& core);

  void Start();
  void Close();

 private:
  void DoRead();
  void OnRead(boost::beast::error_code ec);
  void ApplyFault(const FaultAction& fault, WireHttpRequest request);
  void Dispatch(WireHttpRequest request);
  void Dispatch(WireHttpRequest request, TargetParts target);
  void HoldBack(std::shared_ptr<WireHttpRequest> request,
                std::chrono::steady_clock::time_point until);
  void Upgrade(WireHttpRequest request);
  void Reply(const WireHttpRequest& request, const ApiReply& reply);
  void ReplyAndClose(unsigned status, std::string_view message);
  void Write(std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> res);
  void ServeContent(const WireHttpRequest& request, const std::vector<std::string>& segments);
  void ServePicture(const WireHttpRequest& request, const std::vector<std::string>& segments);
  void ServePage(const WireHttpRequest& request, const std::vector<std::string>& segments);
  void SendNextChunk();
  void Hold();
  void Reset();

  boost::beast::tcp_stream _stream;
  ServerCore& _core;
  boost::beast::flat_buffer _buffer;
  std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> _parser;
  boost::asio::steady_timer _timer;
  bool _closed = false;
  // A content download in progress.
  std::ifstream _file;
  std::uintmax_t _remaining = 0;
  bool _keepAlive = false;
  std::vector<char> _chunk;
  std::string _head;
  // An API answer's text while it is written; kept, so that its memory is reused.
  std::string _reply;
  std::string _body;
  std::array<char, 512> _sink{};
};

}  // namespace devserver
