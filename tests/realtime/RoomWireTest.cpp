#include <gtest/gtest.h>

#include "platform/realtime/RoomWire.h"

namespace wire = platform::wire;
using platform::RoomValue;

TEST(RoomWire, EveryValueKindCrossesExactly) {
  RoomValue::Array deep{RoomValue(int32_t(1))};
  for (int i = 0; i < wire::kMaxValueDepth - 1; ++i) deep = {RoomValue(deep)};
  RoomValue::Array args{RoomValue(),
                        RoomValue(false),
                        RoomValue(uint8_t(255)),
                        RoomValue(int32_t(-1)),
                        RoomValue(std::string("a\0b", 3)),
                        RoomValue(std::vector<int32_t>{INT32_MIN, INT32_MAX}),
                        RoomValue(std::vector<uint8_t>{}),
                        RoomValue(deep)};
  wire::RpcIn sent{3, 1001, "Shot", args};
  auto frame = wire::Encode(wire::ServerMessage(sent));
  auto back = wire::DecodeServer(frame);
  ASSERT_TRUE(back.has_value());
  auto* rpc = std::get_if<wire::RpcIn>(&*back);
  ASSERT_NE(rpc, nullptr);
  EXPECT_EQ(rpc->args, args);
  EXPECT_EQ(rpc->sender, 3);
  // A byte stays a byte, an int an int.
  EXPECT_TRUE(rpc->args[2].Is<uint8_t>());
  EXPECT_TRUE(rpc->args[3].Is<int32_t>());
}

TEST(RoomWire, ValuesNestedTooDeepAreNotEncoded) {
  RoomValue::Array deep{RoomValue(int32_t(1))};
  for (int i = 0; i < wire::kMaxValueDepth + 1; ++i) deep = {RoomValue(deep)};
  EXPECT_TRUE(wire::Encode(wire::ClientMessage(wire::Rpc{1, "x", 0, deep})).empty());
}

TEST(RoomWire, FramesThatDoNotDecodeAreRefused) {
  auto good = wire::Encode(wire::ClientMessage(wire::JoinRoom{"room", {"a"}, false}));
  ASSERT_TRUE(wire::DecodeClient(good).has_value());
  EXPECT_FALSE(wire::DecodeClient("").has_value());
  EXPECT_FALSE(wire::DecodeClient(std::string(1, char(200))).has_value());        // unknown kind
  EXPECT_FALSE(wire::DecodeClient(good.substr(0, good.size() - 1)).has_value());  // truncated
  EXPECT_FALSE(wire::DecodeClient(good + "x").has_value());                       // trailing
  // A count larger than the bytes left, a bool that is neither 0 nor 1.
  std::string huge = good;
  huge[1] = char(0xff);
  EXPECT_FALSE(wire::DecodeClient(huge).has_value());
  std::string badBool = good;
  badBool.back() = 2;
  EXPECT_FALSE(wire::DecodeClient(badBool).has_value());
  EXPECT_FALSE(wire::DecodeClient(std::string(wire::kMaxFrameBytes + 1, '\0')).has_value());
}

TEST(RoomWire, PropertyTextsShowEachKind) {
  platform::RoomProperties props{{"a", RoomValue(int32_t(5))},
                                 {"b", RoomValue(uint8_t(3))},
                                 {"c", RoomValue("x")},
                                 {"d", RoomValue(std::vector<int32_t>{1, 2})},
                                 {"e", RoomValue(RoomValue::Array{RoomValue(true), RoomValue()})}};
  EXPECT_EQ(platform::PropertiesText(props),
            "{a=5, b=(byte)3, c=\"x\", d=int[1,2], e=[true, null]}");
}
