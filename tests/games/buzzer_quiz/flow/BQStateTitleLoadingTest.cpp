#include <gtest/gtest.h>

#include <optional>

#include "games/buzzer_quiz/flow/BQStateTitleLoading.h"
#include "platform/net/FakeHttpClient.h"
#include "support/ServerTestPlayer.h"

namespace buzzer_quiz {
namespace {

// "ready" is judged by its result: a server that answers 2xx with no body has accepted it, so
// it is not sent again every two seconds.
TEST(BQStateTitleLoading, ReadyIsAcceptedByItsStatusAndMembersNotByHavingABody) {
  servertest::ServerTestPlayer player{"bq-ready"};
  engine::World::Scope scope(player.world);
  auto http = player.UseFakeHttp();
  player.Connect("http://127.0.0.1:9", "token", "device", 1, 2, 3);
  struct Case {
    int status;
    const char* body;
    bool accepted;
  } cases[] = {{200, "", true},
               {204, "", true},
               {200, "{}", true},
               {200, R"({"message":"ok"})", true},
               {200, R"({"ok":false})", false},
               {200, R"({"errors":["not a member"]})", false},
               {500, "", false}};
  for (const Case& c : cases) {
    http->SetResponder([&c](const platform::HttpRequest&) -> std::optional<platform::HttpResult> {
      return platform::FakeHttpClient::Reply(c.status, c.body);
    });
    std::optional<bool> accepted;
    BQStateTitleLoading::SendReady([&](bool a) { accepted = a; });
    ASSERT_TRUE(player.RunUntil([&] { return accepted.has_value(); })) << c.status << c.body;
    EXPECT_EQ(*accepted, c.accepted) << c.status << " " << c.body;
  }
}

}  // namespace
}  // namespace buzzer_quiz
