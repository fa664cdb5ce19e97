/*
 * Pins down the byte format of the room protocol by encoding messages and reading them back, with
 * no world or room service running. Round trips show that values keep both content and kind, while
 * the refusal tests patch or splice encoded frames by hand. Those edits count on the layout of a
 * small frame: one byte for the message kind, then a count, then the rest. A change to that layout
 * needs the hand-made frames changed as well.
 */
#include <gtest/gtest.h>

#include "platform/realtime/RoomWire.h"

namespace wire = platform::wire;
using platform::RoomValue;

TEST(RoomWire, EveryValueKindCrossesExactly) {
  RoomValue::Array deep{RoomValue(int32_t(1))};
  // One array to begin with and kMaxValueDepth - 1 wraps give kMaxValueDepth nested arrays, the
  // deepest value sent across here.
  for (int i = 0; i < wire::kMaxValueDepth - 1; ++i) deep = {RoomValue(deep)};
  // The string is built with its length, 3, because a plain literal would end at the embedded zero
  // byte.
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
  // deep is the argument list itself, so its one element nests kMaxValueDepth + 1 arrays. Encode
  // reports the failure with an empty frame.
  EXPECT_TRUE(wire::Encode(wire::ClientMessage(wire::Rpc{1, "x", 0, deep})).empty());
}

TEST(RoomWire, FramesThatDoNotDecodeAreRefused) {
  // The bool comes last in the frame, so overwriting the final byte below changes just that field.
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

TEST(RoomWire, AValuesMeasuredSizeIsWhatItTakesOnTheWire) {
  RoomValue::Array nested{RoomValue("ab"), RoomValue(std::vector<int32_t>(300, 7))};
  for (const RoomValue& value :
       {RoomValue(), RoomValue(true), RoomValue(int32_t(5)), RoomValue(std::string(200, 'x')),
        RoomValue(std::vector<uint8_t>(129, 1)), RoomValue(nested)}) {
    // The two frames differ only in the value, and a null takes one byte, which the + 1 puts back.
    // For the null itself the frames are equal, so EncodedSize must give 0 + 1 = 1.
    auto with = wire::Encode(wire::ClientMessage(wire::RaiseEvent{1, 0, value}));
    auto without = wire::Encode(wire::ClientMessage(wire::RaiseEvent{1, 0, RoomValue()}));
    EXPECT_EQ(wire::EncodedSize(value), with.size() - without.size() + 1) << value.ToText();
  }
}

TEST(RoomWire, PropertyKeysDecodeInAnyOrderButNeverTwice) {
  auto entry = [](const std::string& key, int32_t v) {
    // A one-key batch: its kind, its count, then the entry.
    return wire::Encode(wire::ClientMessage(wire::SetProperties{{{key, RoomValue(v)}}})).substr(2);
  };
  const std::string head = wire::Encode(wire::ClientMessage(wire::SetProperties{})).substr(0, 1);
  // Count and entries are joined by hand, because a property map could not hold one key twice.
  auto decoded = wire::DecodeClient(head + char(2) + entry("b", 2) + entry("a", 1));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(std::get<wire::SetProperties>(*decoded).properties,
            (platform::RoomProperties{{"a", RoomValue(1)}, {"b", RoomValue(2)}}));
  EXPECT_FALSE(wire::DecodeClient(head + char(2) + entry("a", 1) + entry("a", 2)).has_value());
  // The repeated key is not next to its twin here, so comparing only neighbouring entries would
  // not catch it.
  EXPECT_FALSE(wire::DecodeClient(head + char(3) + entry("a", 1) + entry("b", 2) + entry("a", 3))
                   .has_value());
}
