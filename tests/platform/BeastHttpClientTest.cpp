/*
 * Runs the HTTP client against a local test server and checks both ends: the result the client
 * reports, and the requests and connections the server saw. The client works on the fixture's
 * io_context, so a request makes progress only while a test runs that context, which SendAndWait
 * does until the callback has come. The tests cover the request as sent, reuse of connections,
 * kinds of failure, certificates and redirects.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <optional>

#include "platform/net/BeastHttpClient.h"
#include "support/NetTestServer.h"

using namespace platform;
using nettest::NetTestServer;

namespace {

// The result stays empty until the callback has run. The counter tells a missing callback from a
// repeated one.
struct Exchange {
  std::optional<HttpResult> result;
  int calls = 0;
};

HttpRequest Get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

// The callback keeps a reference, so the Exchange has to outlive the request.
HttpCallback Into(Exchange& e) {
  return [&e](HttpResult r) {
    ++e.calls;
    e.result = std::move(r);
  };
}

class BeastHttpClientTest : public ::testing::Test {
 protected:
  Exchange SendAndWait(HttpClient& client, HttpRequest req) {
    Exchange e;
    client.Send(std::move(req), Into(e));
    // The callback writes to the local above, so the wait comes before the return. Once calls is
    // above 0 the result is set, and tests may read it.
    EXPECT_TRUE(nettest::RunIoUntil(io, [&] { return e.calls > 0; }));
    return e;
  }
  // Belongs to the fixture, so it outlives the clients, which are locals of the tests.
  boost::asio::io_context io;
};

}  // namespace

TEST_F(BeastHttpClientTest, SendsMethodTargetOrderedHeadersAndBodyAndReadsTheReply) {
  NetTestServer server;
  server.SetHandler([](const NetTestServer::Request&) {
    NetTestServer::Reply r;
    r.status = 201;
    r.body = R"({"ok":true})";
    return r;
  });
  BeastHttpClient client(io);
  HttpRequest req;
  req.method = HttpMethod::Patch;
  req.url = server.BaseUrl() + "/v1/things/7?x=1";
  // Not in alphabetical order, so a client that sorted the headers would be caught below.
  req.headers = {{"Zeta", "1"},
                 {"Authorization", "Bearer t"},
                 {"Alpha", "2"},
                 {"Content-Type", "application/json"}};
  // The escaped quotes have to arrive unchanged, byte for byte.
  req.body = R"({"a":"\"q\""})";
  auto e = SendAndWait(client, req);

  ASSERT_TRUE(e.result && e.result->Finished());
  EXPECT_EQ(e.result->Status(), 201);
  EXPECT_EQ(e.result->response->body, R"({"ok":true})");
  auto seen = server.Requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PATCH");
  EXPECT_EQ(seen[0].target, "/v1/things/7?x=1");
  EXPECT_EQ(seen[0].body, req.body);
  auto pos =
      nettest::HeaderPositions(seen[0].headers, {"Zeta", "Authorization", "Alpha", "Content-Type"});
  // The first test against 0 makes sure that Zeta was found; the rest demand the order given
  // above.
  EXPECT_TRUE(pos[0] >= 0 && pos[0] < pos[1] && pos[1] < pos[2] && pos[2] < pos[3]);
}

TEST_F(BeastHttpClientTest, CallsBackOnlyFromThePollNeverFromInsideSend) {
  NetTestServer server;
  BeastHttpClient client(io);
  Exchange e;
  // This URL cannot be used at all, the likeliest case for a callback straight out of Send. Even
  // so the error waits for the poll.
  client.Send(Get("not a url"), Into(e));
  EXPECT_EQ(e.calls, 0);
  io.poll();
  EXPECT_EQ(e.calls, 1);
  EXPECT_EQ(e.result->outcome, HttpOutcome::Error);
}

TEST_F(BeastHttpClientTest, KeepsConnectionsAliveUnlessAskedNotTo) {
  NetTestServer server;
  BeastHttpClient client(io);
  HttpRequest req = Get(server.BaseUrl() + "/a");
  SendAndWait(client, req);
  SendAndWait(client, req);
  // The second request went over the first one's connection, which is now kept idle.
  EXPECT_EQ(server.Connections(), 1);
  EXPECT_EQ(client.IdleConnections(), 1u);

  req.keepAlive = false;
  SendAndWait(client, req);
  SendAndWait(client, req);
  // One connection from before plus a new one for each of these two requests: the idle one is not
  // used for them.
  EXPECT_EQ(server.Connections(), 3);
  auto seen = server.Requests();
  EXPECT_EQ(nettest::HeaderValue(seen.back().headers, "Connection"), "close");
}

TEST_F(BeastHttpClientTest, AConnectionTheServerClosedIsNotReused) {
  NetTestServer server;
  server.SetHandler([](const NetTestServer::Request&) {
    NetTestServer::Reply r;
    // The server ends the connection after each reply, so the second request needs a new one.
    r.close = true;
    return r;
  });
  BeastHttpClient client(io);
  HttpRequest req = Get(server.BaseUrl() + "/a");
  EXPECT_TRUE(SendAndWait(client, req).result->Finished());
  EXPECT_TRUE(SendAndWait(client, req).result->Finished());
  EXPECT_EQ(server.Connections(), 2);
}

TEST_F(BeastHttpClientTest, NoticesAnIdleConnectionTheServerDroppedAndSendsEachRequestOnce) {
  NetTestServer server;
  server.SetHandler([](const NetTestServer::Request&) {
    NetTestServer::Reply r;
    // Unlike the test before, the server drops the connection without announcing it, so the client
    // still holds it as idle.
    r.closeSilently = true;
    return r;
  });
  BeastHttpClient client(io);
  HttpRequest req = Get(server.BaseUrl() + "/a");
  // A POST may change something on the server, so sending it twice would matter.
  req.method = HttpMethod::Post;
  req.body = "{}";
  EXPECT_TRUE(SendAndWait(client, req).result->Finished());
  ASSERT_TRUE(nettest::RunIoUntil(io, [&] { return server.Connections() == 1; }));
  // Let the server's close arrive before the next request picks the connection.
  nettest::RunIoUntil(
      io, [] { return false; }, 0.05);
  auto second = SendAndWait(client, req);
  ASSERT_TRUE(second.result->Finished()) << second.result->error;
  // One request for each send: a retry over a new connection would have made three.
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Connections(), 2);
}

TEST_F(BeastHttpClientTest, ReportsEachTransportFailureByItsKind) {
  NetTestServer server;
  server.SetHandler([](const NetTestServer::Request& r) {
    NetTestServer::Reply reply;
    // Reset breaks the connection off, Hang leaves it open without a reply; other targets are
    // answered normally.
    if (r.target == "/reset") reply.action = NetTestServer::Reply::Action::Reset;
    if (r.target == "/hang") reply.action = NetTestServer::Reply::Action::Hang;
    return reply;
  });
  BeastHttpClient client(io);

  auto reset = SendAndWait(client, Get(server.BaseUrl() + "/reset"));
  EXPECT_EQ(reset.result->outcome, HttpOutcome::Error);
  EXPECT_FALSE(reset.result->error.empty());
  // Without a response the status is 0.
  EXPECT_EQ(reset.result->Status(), 0);

  HttpRequest hang = Get(server.BaseUrl() + "/hang");
  // Short limits keep the test quick. A request that runs out of time gives TimedOut; the connect
  // limit further down gives ConnectionTimedOut.
  hang.requestTimeoutSeconds = 0.2;
  EXPECT_EQ(SendAndWait(client, hang).result->outcome, HttpOutcome::TimedOut);

  // A listener that accepts and never speaks TLS: the handshake is part of connecting.
  boost::asio::ip::tcp::acceptor silent(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
  boost::asio::ip::tcp::socket held(io);
  // The accept runs on the client's own io_context. The socket is held open, so the handshake
  // waits for an answer that never comes.
  silent.async_accept(held, [](boost::system::error_code) {});
  HttpRequest tls =
      Get("https://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/");
  tls.connectTimeoutSeconds = 0.2;
  EXPECT_EQ(SendAndWait(client, tls).result->outcome, HttpOutcome::ConnectionTimedOut);

  // Read before the close, since a closed acceptor has no local endpoint. With no listener left on
  // the port, the connection is refused at once, which is an Error and not a timeout.
  uint16_t closedPort = silent.local_endpoint().port();
  silent.close();
  held.close();
  auto refused = SendAndWait(client, Get("http://127.0.0.1:" + std::to_string(closedPort)));
  EXPECT_EQ(refused.result->outcome, HttpOutcome::Error);
}

TEST_F(BeastHttpClientTest, RefusesAHeaderThatWouldBreakItsLine) {
  NetTestServer server;
  BeastHttpClient client(io);
  HttpRequest req = Get(server.BaseUrl() + "/");
  // The line break inside the value would make the server read a second header. The request fails
  // before any of it is sent.
  req.headers = {{"X-Device-Id", "abc\r\nX-Injected: 1"}};
  auto e = SendAndWait(client, req);
  EXPECT_EQ(e.result->outcome, HttpOutcome::Error);
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(BeastHttpClientTest, VerifiesTheServerCertificate) {
  NetTestServer server(/*tls=*/true);
  {
    // Without extra trust the test server's certificate is rejected during the handshake, so the
    // request itself is never sent.
    BeastHttpClient untrusting(io);
    auto e = SendAndWait(untrusting, Get(server.BaseUrl() + "/secure"));
    EXPECT_EQ(e.result->outcome, HttpOutcome::Error);
    EXPECT_NE(e.result->error.find("certificate verify failed"), std::string::npos)
        << e.result->error;
    EXPECT_TRUE(server.Requests().empty());
  }
  // The server's own certificate is given as trusted, and the same URL now works.
  BeastHttpClient trusting(io, TlsOptions{server.CertificatePem()});
  auto ok = SendAndWait(trusting, Get(server.BaseUrl() + "/secure"));
  ASSERT_TRUE(ok.result->Finished()) << ok.result->error;
  EXPECT_EQ(ok.result->Status(), 200);
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].target, "/secure");
}

TEST_F(BeastHttpClientTest, FollowsRedirectsOnlyWhenAskedAndDropsHeadersAcrossOrigins) {
  NetTestServer other;
  NetTestServer server;
  std::string otherUrl = other.BaseUrl();
  // The URL is copied into the handler, which stays with the server.
  server.SetHandler([otherUrl](const NetTestServer::Request& r) {
    NetTestServer::Reply reply;
    if (r.target == "/moved") {
      reply.status = 302;
      // A location without a host is resolved against the server that sent it, and "/here" ends in
      // the last branch below.
      reply.headers = {{"Location", "/here"}};
    } else if (r.target == "/away") {
      reply.status = 301;
      reply.headers = {{"Location", otherUrl + "/there"}};
    } else {
      reply.body = "landed";
    }
    return reply;
  });
  BeastHttpClient client(io);
  HttpRequest req = Get(server.BaseUrl() + "/moved");
  // Not asked to follow, the client hands back the redirect itself.
  EXPECT_EQ(SendAndWait(client, req).result->Status(), 302);
  req.followRedirects = true;
  auto e = SendAndWait(client, req);
  EXPECT_EQ(e.result->Status(), 200);
  EXPECT_EQ(e.result->response->body, "landed");

  // The other server listens on its own port, which makes it another origin.
  req.url = server.BaseUrl() + "/away";
  req.headers = {{"Authorization", "Bearer secret"}};
  EXPECT_EQ(SendAndWait(client, req).result->Status(), 200);
  ASSERT_EQ(other.Requests().size(), 1u);
  // An empty value means that the header did not arrive. The request did, as the count above
  // shows, so only the credentials were held back.
  EXPECT_EQ(nettest::HeaderValue(other.Requests()[0].headers, "Authorization"), "");
}
