/*
 * Checks the static side of the development server: content downloads, user pictures and the
 * generated PNG icons. The fixture writes a small content folder of its own for each test and
 * places one file beside it that must not be reachable. Downloads are then checked for size and
 * content, for staying inside the folder, for the speed limit and for the time-out when a client
 * stops reading. Content and pictures are requested without credentials.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DevServerFixture.h"
#include "devtools/server/ContentFiles.h"

namespace devserver::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DevServerContent : public DevServerFixture {
 protected:
  // Besides returning settings it creates the files they point to, so they exist before a server
  // is built from the result. The process id and the test's name keep runs side by side out of
  // each other's folders.
  ServerSettings Settings() override {
    const char* out = std::getenv("KESTRONA_TEST_OUTPUT");
    root = fs::path(out ? out : fs::temp_directory_path().string()) /
           ("devserver-content-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "content" / "BQ");
    Write(root / "content" / "catalog.json", R"({"labels":{}})");
    std::string big(200000, '\0');
    // The value depends on the position, so a block that was shifted or sent twice would show,
    // which a file of equal bytes would hide.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    Write(root / "content" / "BQ" / "bundle.bin", big);
    // Lies next to the content folder; its text is what the tests look for in replies to detect a
    // leak.
    Write(root / "secret.txt", "outside");
    ServerSettings s;
    s.contentFolder = (root / "content").string();
    return s;
  }
  void TearDown() override {
    // The base fixture is taken down first, and the folder it served from is removed only after
    // that.
    DevServerFixture::TearDown();
    fs::remove_all(root);
  }
  static void Write(const fs::path& p, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on return. Binary mode keeps the bytes as they are; the folder must already exist.
    std::ofstream(p, std::ios::binary) << text;
  }
  fs::path root;
};

TEST_F(DevServerContent, ServesFilesWithTheirSizesAndNoCredentials) {
  DevServerTestClient anonymous(port);
  auto catalog =
      anonymous.Request(boost::beast::http::verb::get, "/content/catalog.json", {}, {}, false);
  ASSERT_EQ(catalog.status, 200u);
  EXPECT_EQ(catalog.body, R"({"labels":{}})");
  EXPECT_EQ(catalog.headers["content-type"], "application/json");

  auto bundle =
      anonymous.Request(boost::beast::http::verb::get, "/content/BQ/bundle.bin", {}, {}, false);
  ASSERT_EQ(bundle.status, 200u);
  ASSERT_EQ(bundle.body.size(), 200000u);
  EXPECT_EQ(bundle.headers["content-length"], "200000");
  // 12345 * 7 is 86415, which leaves 143 as its low byte.
  EXPECT_EQ(bundle.body[12345], static_cast<char>(12345 * 7));

  // HEAD has to report the same length as GET, although no content follows.
  auto head =
      anonymous.Request(boost::beast::http::verb::head, "/content/BQ/bundle.bin", {}, {}, false);
  EXPECT_EQ(head.status, 200u);
  EXPECT_EQ(head.headers["content-length"], "200000");
}

TEST_F(DevServerContent, KeepsDownloadsInsideTheContentFolder) {
  // The link's own path is inside the folder and only its target lies outside, so checking the
  // requested path alone would not catch it.
  fs::create_symlink(root / "secret.txt", root / "content" / "link.txt");
  DevServerTestClient client(port);
  // Covers the parent folder written plainly and percent-encoded, the link, folders instead of
  // files, a missing file and a name that starts with a dot.
  for (const char* target :
       {"/content/../secret.txt", "/content/%2e%2e/secret.txt", "/content/link.txt", "/content/BQ",
        "/content/", "/content/missing.json", "/content/.hidden"}) {
    auto r = client.Request(boost::beast::http::verb::get, target, {}, {}, false);
    EXPECT_GE(r.status, 400u) << target;
    EXPECT_LT(r.status, 500u) << target;
    // The status alone is not enough; the outside file's text must not appear in the error body
    // either.
    EXPECT_EQ(r.body.find("outside"), std::string::npos) << target;
  }
  EXPECT_EQ(client.Request(boost::beast::http::verb::post, "/content/catalog.json", "{}", {}, false)
                .status,
            405u);
}

TEST_F(DevServerContent, ThrottlesDownloadsSoThatProgressShows) {
  server->SetContentBytesPerSecond(1000000);  // 50,000 bytes a tick: four ticks
  DevServerTestClient client(port, 30s);
  auto started = std::chrono::steady_clock::now();
  auto bundle =
      client.Request(boost::beast::http::verb::get, "/content/BQ/bundle.bin", {}, {}, false);
  auto took = std::chrono::steady_clock::now() - started;
  ASSERT_EQ(bundle.status, 200u);
  EXPECT_EQ(bundle.body.size(), 200000u);
  // 50,000 bytes a tick at this rate makes a tick 50 ms. If the first block goes out at once,
  // three waits separate the four blocks, about 150 ms, and the bound leaves 10 ms to spare.
  EXPECT_GE(took, 140ms) << "200,000 bytes at 1,000,000 bytes per second";
}

class DevServerStalledContent : public DevServerContent {
 protected:
  ServerSettings Settings() override {
    // The base version runs first because it empties and creates the folder that the large file is
    // written into.
    ServerSettings s = DevServerContent::Settings();
    s.idleTimeout = 300ms;
    Write(root / "content" / "BQ" / "large.bin", std::string(kLarge, 'z'));
    return s;
  }
  static constexpr std::size_t kLarge = 24 << 20;  // more than both sockets' buffers hold
};

TEST_F(DevServerStalledContent, ADownloadTheClientStopsReadingTimesOut) {
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket socket(io);
  socket.open(boost::asio::ip::tcp::v4());
  // Set before connecting, since the window offered to the server depends on it. A small buffer
  // fills quickly, and the server's writes then stall.
  socket.set_option(boost::asio::socket_base::receive_buffer_size(4096));
  socket.connect({boost::asio::ip::make_address("127.0.0.1"), port});
  std::string request = "GET /content/BQ/large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  boost::asio::write(socket, boost::asio::buffer(request));
  // The client reads nothing; the server must let go of it within its time-out.
  auto waitFor = [&](auto done) {
    auto until = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(10ms);
    return done();
  };
  // The connection has to be seen open first; otherwise the count of 0 from before it was accepted
  // would satisfy the next check.
  ASSERT_TRUE(waitFor([&] { return server->OpenConnections() == 1; }));
  EXPECT_TRUE(waitFor([&] { return server->OpenConnections() == 0; }));
  // Reads what was still buffered until the connection ends. Getting less than the whole file
  // shows that the server gave up, not that it finished.
  std::size_t received = 0;
  boost::system::error_code ec;
  std::array<char, 65536> buffer;
  while (!ec) received += socket.read_some(boost::asio::buffer(buffer), ec);
  EXPECT_LT(received, kLarge) << "the download was cut short";
  // The server still serves everyone else.
  DevServerTestClient client(port);
  EXPECT_EQ(
      client.Request(boost::beast::http::verb::get, "/content/catalog.json", {}, {}, false).status,
      200u);
}

TEST_F(DevServerContent, ServesUserPictures) {
  DevServerTestClient client(port);
  auto groups = ClientFor(0).Get("/v2/chat_groups?type=newer&offset=0");
  std::string url = groups.json["chat_groups"][0]["users"][0]["user_image"];
  // Picture addresses are absolute, while the client takes a path, so the server's base address is
  // checked and cut off.
  std::string prefix = server->BaseUrl();
  ASSERT_EQ(url.rfind(prefix, 0), 0u);
  auto picture =
      client.Request(boost::beast::http::verb::get, url.substr(prefix.size()), {}, {}, false);
  ASSERT_EQ(picture.status, 200u);
  EXPECT_EQ(picture.headers["content-type"], "image/png");
  // These eight bytes are the signature that every PNG file starts with.
  EXPECT_EQ(picture.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(
      client.Request(boost::beast::http::verb::get, "/user_images/999.png", {}, {}, false).status,
      404u);
}

TEST(ContentFiles, IconIsAValidPngOfTheAskedSize) {
  std::string png = MakeIconPng(2, 16);
  // The signature takes 8 bytes and the IHDR chunk 25, so 33 bytes are gone before any image data.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // Width and height are four-byte big-endian numbers at offsets 16 and 20. Bytes 19 and 23 are
  // their lowest, enough for a size below 256.
  EXPECT_EQ(static_cast<unsigned char>(png[19]), 16);
  EXPECT_EQ(static_cast<unsigned char>(png[23]), 16);
  // The file ends with the IEND chunk, whose type is followed only by a four-byte checksum.
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  // The same size with another first argument must give a different picture.
  EXPECT_NE(MakeIconPng(1, 16), png);
}

}  // namespace
}  // namespace devserver::testing
