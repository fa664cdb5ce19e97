#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// UTF-8 to code points; a malformed sequence reads as U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view s);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view s);
// Number of code points (what every text operation counts).
size_t CodePointCount(std::string_view s);
// The first `count` code points of s.
std::string Utf8Prefix(std::string_view s, size_t count);

}  // namespace engine::text
