#pragma once
#include <string>
#include <string_view>

// Masks secrets before a text reaches the log: every member named "token" of a JSON text keeps
// at most its first four characters. A text that is not JSON is not logged at all, only its size.
class SecretMask {
 public:
  static std::string MaskJson(std::string_view jsonText);
  static std::string MaskToken(std::string_view token);
};
