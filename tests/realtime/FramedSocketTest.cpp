#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/FramedSocket.h"

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using platform::FramedSocket;

namespace {

// Two framed ends of one loopback connection on one io_context, each recording what it got.
struct Pair {
  explicit Pair(bool startReceiver = true) {
    tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    tcp::socket client(io), server(io);
    client.connect(acceptor.local_endpoint());
    acceptor.accept(server);
    a = std::make_shared<FramedSocket>(std::move(client));
    b = std::make_shared<FramedSocket>(std::move(server));
    a->Start({[](std::string) {}, [this](platform::DisconnectCause) { aEnded = true; }, {}});
    if (startReceiver)
      b->Start({[this](std::string frame) { got.push_back(std::move(frame)); },
                [this](platform::DisconnectCause) { bEnded = true; }, [this] { ++reads; }});
  }
  // Runs the io until pred holds or two seconds have gone.
  template <class Pred>
  bool RunUntil(Pred pred) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!pred() && std::chrono::steady_clock::now() < end) {
      io.poll();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pred();
  }
  // Gives anything on its way a fair chance to arrive.
  void Settle() {
    for (int i = 0; i < 50; ++i) {
      io.poll();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  asio::io_context io;
  std::shared_ptr<FramedSocket> a, b;
  std::vector<std::string> got;
  int reads = 0;
  bool aEnded = false, bEnded = false;
};

const std::vector<std::string> kFrames = {"one", std::string(3000, 'x'), "three", "4"};

}  // namespace

TEST(FramedSocket, HeldFramesWaitForFlushAndThenArriveWholeAndInOrder) {
  Pair pair;
  pair.a->Hold();
  for (const auto& frame : kFrames) ASSERT_TRUE(pair.a->Send(frame));
  pair.Settle();
  EXPECT_TRUE(pair.got.empty()) << "a held frame went out before the flush";

  pair.a->Flush();
  ASSERT_TRUE(pair.RunUntil([&] { return pair.got.size() == kFrames.size(); }));
  EXPECT_EQ(pair.got, kFrames);
  // The flush is one write: the receiver reads it at once, not frame by frame.
  EXPECT_LE(pair.reads, 2);

  // Unheld again: the next frame goes without a flush.
  ASSERT_TRUE(pair.a->Send("after"));
  ASSERT_TRUE(pair.RunUntil([&] { return pair.got.size() == kFrames.size() + 1; }));
  EXPECT_EQ(pair.got.back(), "after");
}

TEST(FramedSocket, ClosingWhileHeldStillDeliversTheHeldFramesBeforeTheEnd) {
  Pair pair;
  ASSERT_TRUE(pair.a->Send("before"));
  pair.a->Hold();
  ASSERT_TRUE(pair.a->Send("held 1"));
  ASSERT_TRUE(pair.a->Send("held 2"));
  pair.a->Close();
  EXPECT_FALSE(pair.a->Send("too late"));
  ASSERT_TRUE(pair.RunUntil([&] { return pair.bEnded; }));
  EXPECT_EQ(pair.got, (std::vector<std::string>{"before", "held 1", "held 2"}));
  EXPECT_FALSE(pair.aEnded) << "no handler runs after Close";
}

TEST(FramedSocket, AFrameHandlerThatClosesItsSocketEndsTheReadThere) {
  Pair pair(false);
  std::vector<std::string> seen;
  int readsDone = 0;
  // The handler's own state must survive the close it makes.
  auto closer = pair.b;
  closer->Start({[&seen, closer, marker = std::string("kept")](std::string frame) {
                   seen.push_back(frame + " " + marker);
                   if (frame == "stop") closer->Close();
                   seen.push_back(marker);
                 },
                 {},
                 [&readsDone] { ++readsDone; }});
  pair.a->Hold();
  for (const char* frame : {"go", "stop", "never"}) pair.a->Send(frame);
  pair.a->Flush();
  ASSERT_TRUE(pair.RunUntil([&] { return seen.size() >= 4; }));
  pair.Settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"go kept", "kept", "stop kept", "kept"}));
  EXPECT_EQ(readsDone, 0) << "no read-done after the socket closed";
}

TEST(FramedSocket, WritesInPlaceThatFillTheSocketBufferHandTheRestOnInOrder) {
  for (bool held : {false, true}) {
    Pair pair;
    pair.a->WriteInPlace(true);
    // Far more than a loopback socket buffers: the in-place write stops short, the rest waits.
    std::vector<std::string> frames;
    for (int i = 0; i < 80; ++i)
      frames.push_back(std::string(60000, static_cast<char>('a' + i % 26)));
    if (held) pair.a->Hold();
    for (const auto& frame : frames) ASSERT_TRUE(pair.a->Send(frame));
    if (held) pair.a->Flush();
    ASSERT_TRUE(pair.RunUntil([&] { return pair.got.size() == frames.size(); })) << held;
    EXPECT_EQ(pair.got, frames) << held;
    EXPECT_FALSE(pair.aEnded || pair.bEnded) << held;
  }
}
