/*
 * Makes and checks the short-lived tickets that admit a user to the room service. Issue and Verify
 * share no stored record of a ticket: both compute the same keyed hash over app, user and expiry,
 * so Verify needs only the key and the claimed values. The expiry travels in the ticket as plain
 * text and is covered by the hash.
 */
#include "devtools/server/RoomTicket.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <chrono>

namespace devserver {

namespace {

std::string Hex(const unsigned char* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 15]);
  }
  return out;
}

// App "ab", user "5012_77" and expiry 1000 sign the text "2:ab:7:5012_77:1000". Any change to this
// layout makes tickets already issued fail.
std::string Mac(std::string_view key, std::string_view appId, std::string_view userId,
                int64_t expiresAt) {
  // Lengths go in first, so that no two (app, user) pairs sign the same text.
  std::string text = std::to_string(appId.size()) + ":" + std::string(appId) + ":" +
                     std::to_string(userId.size()) + ":" + std::string(userId) + ":" +
                     std::to_string(expiresAt);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), out, &len);
  return Hex(out, len);
}

}  // namespace

// The key is the hex text itself, 64 characters from 32 random bytes, and is not decoded before
// use. The static makes later calls return the same string.
const std::string& RoomTicket::RunKey() {
  static const std::string key = [] {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1) std::abort();  // no entropy: no safe key
    return Hex(bytes, sizeof bytes);
  }();
  return key;
}

std::string RoomTicket::Issue(std::string_view key, std::string_view appId, std::string_view userId,
                              int64_t expiresAt) {
  return "v1." + std::to_string(expiresAt) + "." + Mac(key, appId, userId, expiresAt);
}

bool RoomTicket::Verify(std::string_view key, std::string_view ticket, std::string_view appId,
                        std::string_view userId, int64_t now) {
  if (key.empty() || !ticket.starts_with("v1.")) return false;
  auto rest = ticket.substr(3);
  auto dot = rest.find('.');
  if (dot == std::string_view::npos) return false;
  int64_t expiresAt = 0;
  auto digits = rest.substr(0, dot);
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), expiresAt);
  // The whole field must be a number, so "12x" and an empty field fail. A ticket is already
  // invalid in the second equal to its expiry.
  if (ec != std::errc() || end != digits.data() + digits.size() || expiresAt <= now) return false;
  std::string expected = Mac(key, appId, userId, expiresAt);
  auto mac = rest.substr(dot + 1);
  // The sizes are compared first because CRYPTO_memcmp reads the same length from both sides. Its
  // running time doesn't depend on where the bytes differ.
  return mac.size() == expected.size() &&
         CRYPTO_memcmp(mac.data(), expected.data(), mac.size()) == 0;
}

int64_t RoomTicket::UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace devserver
