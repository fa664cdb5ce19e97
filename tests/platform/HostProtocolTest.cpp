/*
 * Pins the text form of the messages exchanged with the host: a fixed marker, then a JSON object
 * with id, seq, name and data. Outgoing requests are compared as exact strings, while replies are
 * built and run back through Parse. For rejected texts the reported reason is checked as well as
 * the failure.
 */
#include <gtest/gtest.h>

#include "platform/bridge/HostProtocol.h"

using platform::HostProtocol;

TEST(HostProtocol, FormatsRequestsWithTheMarkerAndMembersInOrder) {
  std::string text =
      HostProtocol::Format(3, "start", "openWebView", nlohmann::json{{"url", "https://a.b/?q=1"}});
  EXPECT_EQ(text,
            std::string(HostProtocol::kMarker) +
                R"({"id":3,"seq":"start","name":"openWebView","data":{"url":"https://a.b/?q=1"}})");
  EXPECT_EQ(HostProtocol::Format(1, "start", "getAppID", nullptr),
            std::string(HostProtocol::kMarker) +
                R"({"id":1,"seq":"start","name":"getAppID","data":null})");
}

TEST(HostProtocol, StripsOnlyTheLeadingMarker) {
  // The reply's text itself carries the marker: it must reach the caller unchanged.
  std::string inner = std::string(HostProtocol::kMarker) + "x";
  auto msg = HostProtocol::Parse(HostProtocol::FormatReply(7, "n", inner));
  ASSERT_TRUE(msg);
  EXPECT_EQ(msg->id, 7);
  // FormatReply takes no seq argument; it marks its texts as "end" by itself.
  EXPECT_EQ(msg->seq, "end");
  ASSERT_TRUE(msg->data.is_string());
  EXPECT_EQ(msg->data.get<std::string>(), inner);
}

TEST(HostProtocol, RejectsTextsThatAreNoProtocolMessages) {
  using E = HostProtocol::ParseError;
  const std::string m(HostProtocol::kMarker);
  // The marker must come first, so one leading space already means NoMarker. A member of the wrong
  // type is reported like an absent one, and so is an id out of range: 4294967297 is 2^32 + 1 and
  // would turn into 1 if cut to 32 bits.
  struct Case {
    std::string text;
    E error;
  } cases[] = {
      {R"({"id":1,"seq":"end","name":"a","data":"{}"})", E::NoMarker},
      {" " + m + R"({"id":1,"seq":"end","name":"a"})", E::NoMarker},
      {m, E::Malformed},
      {m + "{", E::Malformed},
      {m + "[1,2]", E::Malformed},
      {m + R"({"seq":"end","name":"a"})", E::MissingMember},
      {m + R"({"id":1,"name":"a"})", E::MissingMember},
      {m + R"({"id":1,"seq":"end"})", E::MissingMember},
      {m + R"({"id":"1","seq":"end","name":"a"})", E::MissingMember},
      {m + R"({"id":1.5,"seq":"end","name":"a"})", E::MissingMember},
      {m + R"({"id":4294967297,"seq":"end","name":"a"})", E::MissingMember},
      {m + R"({"id":1,"seq":3,"name":"a"})", E::MissingMember},
  };
  for (const auto& c : cases) {
    // Reset for each row so that a reason left by the row before cannot pass.
    E error = E::None;
    EXPECT_FALSE(HostProtocol::Parse(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(HostProtocol, TellsAMissingDataFromANullOne) {
  const std::string m(HostProtocol::kMarker);
  auto missing = HostProtocol::Parse(m + R"({"id":1,"seq":"end","name":"a"})");
  auto null = HostProtocol::Parse(m + R"({"id":1,"seq":"end","name":"a","data":null})");
  ASSERT_TRUE(missing && null);
  // A default JSON value is null too, so data alone cannot tell the two cases apart.
  EXPECT_FALSE(missing->hasData);
  EXPECT_TRUE(null->hasData);
  EXPECT_TRUE(null->data.is_null());
}
