/*
 * Parses the text into an order-preserving JSON tree, masks the matching strings in place and
 * serialises the tree again, so member order survives but the original whitespace does not.
 */
#include "frame/bridge/SecretMask.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace {
constexpr size_t kShown = 4;
constexpr size_t kShortest = 12;  // shorter tokens are hidden whole

void MaskMembers(nlohmann::ordered_json& root) {
  // Iterative, so that a deeply nested text cannot exhaust the stack.
  std::vector<nlohmann::ordered_json*> stack{&root};
  while (!stack.empty()) {
    nlohmann::ordered_json* v = stack.back();
    stack.pop_back();
    if (v->is_object()) {
      for (auto it = v->begin(); it != v->end(); ++it) {
        if (it.key() == "token" && it->is_string())
          *it = SecretMask::MaskToken(it->get<std::string>());
        else if (it->is_structured())
          stack.push_back(&*it);
      }
    } else if (v->is_array()) {
      for (auto& e : *v)
        if (e.is_structured()) stack.push_back(&e);
    }
  }
}
}  // namespace

std::string SecretMask::MaskToken(std::string_view token) {
  // An empty token stays empty. Eleven characters give "****"; "abcdefghijkl", with twelve, gives
  // "abcd****".
  if (token.empty()) return {};
  if (token.size() < kShortest) return "****";
  return std::string(token.substr(0, kShown)) + "****";
}

std::string SecretMask::MaskJson(std::string_view jsonText) {
  auto v = nlohmann::ordered_json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
  if (v.is_discarded()) return "<" + std::to_string(jsonText.size()) + " bytes, not JSON>";
  MaskMembers(v);
  // Cutting a token after four bytes can split a multi-byte character; the replace handler
  // substitutes U+FFFD where the default handler would throw.
  return v.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
