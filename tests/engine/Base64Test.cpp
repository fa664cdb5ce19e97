/*
 * Checks that encoding and decoding are exact inverses for tails of zero, one and two bytes, and
 * that Decode takes only canonical, padded text.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Base64.h"

TEST(Base64, RoundTripsEveryTailLengthAndRefusesMalformedText) {
  const std::vector<std::pair<std::string, std::string>> known = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& [plain, coded] : known) {
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(engine::base64::Encode(bytes), coded);
    auto back = engine::base64::Decode(coded);
    ASSERT_TRUE(back) << coded;
    EXPECT_EQ(*back, bytes);
  }
  // Zh== differs from Zg== only in four padding bits, which must be zero.
  for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zh==", "Zm9v\n", "Zm 9", "Zg==Zg==", "!!!!"})
    EXPECT_FALSE(engine::base64::Decode(bad)) << bad;
}
