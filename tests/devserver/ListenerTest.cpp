#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "DevServerFixture.h"

namespace devserver::testing {
namespace {

using namespace std::chrono_literals;

// Lowers this process's descriptor limit (the server runs in it) and restores it when it goes.
class DescriptorLimit {
 public:
  explicit DescriptorLimit(rlim_t soft) {
    getrlimit(RLIMIT_NOFILE, &_saved);
    rlimit lowered = _saved;
    lowered.rlim_cur = soft;
    setrlimit(RLIMIT_NOFILE, &lowered);
  }
  ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &_saved); }

 private:
  rlimit _saved{};
};

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

using DevServerListener = DevServerFixture;

TEST_F(DevServerListener, OutOfDescriptorsItWaitsInsteadOfSpinningAndAnswersOnceSomeFreeUp) {
  auto serverCpu = [this] {
    return server->RunOnServer([] {
      timespec t{};
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
      return std::chrono::nanoseconds(t.tv_sec * 1'000'000'000LL + t.tv_nsec);
    });
  };
  boost::asio::io_context io;
  std::vector<std::unique_ptr<boost::asio::ip::tcp::socket>> clients;
  {
    DescriptorLimit limit(OpenDescriptors() + 16);
    // Connect until this process has no descriptor left; the server cannot accept the rest.
    for (int i = 0; i < 64; ++i) {
      auto socket = std::make_unique<boost::asio::ip::tcp::socket>(io);
      boost::system::error_code ec;
      socket->open(boost::asio::ip::tcp::v4(), ec);
      if (ec) break;
      socket->connect({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
      if (ec) break;
      clients.push_back(std::move(socket));
    }
    ASSERT_FALSE(clients.empty());
    ASSERT_LT(clients.size(), 64u) << "the limit was never reached";
    std::this_thread::sleep_for(50ms);  // the server meets the limit
    auto before = serverCpu();
    std::this_thread::sleep_for(300ms);
    auto spent = serverCpu() - before;
    EXPECT_LT(spent, 100ms) << "the server's thread spun for "
                            << std::chrono::duration_cast<std::chrono::milliseconds>(spent).count()
                            << " ms of 300";

    // Descriptors free up while the limit still holds: a normal client is answered.
    clients.clear();
    DevServerTestClient client(port, players[0]);
    auto reply = client.Get("/websocket_endpoint");
    EXPECT_EQ(reply.status, 200u) << reply.error;
  }
}

}  // namespace
}  // namespace devserver::testing
