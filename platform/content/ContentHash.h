#pragma once
#include <string>
#include <string_view>

namespace platform {

// The SHA-256 of a content file as the catalog writes it: 64 lower-case hex digits.
std::string ContentHash(std::string_view bytes);
bool IsContentHash(std::string_view text);

}  // namespace platform
