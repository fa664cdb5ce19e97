// The shared numbers and the compressed text of MAR_Util.
#include <zlib.h>

#include <cmath>
#include <random>

#include "engine/Base64.h"
#include "engine/Log.h"
#include "games/martial/core/MAR_Util.h"

namespace martial {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr double kDegToRad = 0.017453292;
constexpr int kGzipWindowBits = 15 + 16;  // zlib's window with a gzip header and trailer
constexpr std::size_t kInflateBlock = 4096;

// The generator is built on the first draw and seeded from the random device. Shuffle and both
// RandomRange overloads share it, so an extra draw anywhere shifts the results of the later ones.
std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

std::optional<std::string> Fail(const std::string& why) {
  engine::Log::Error("MAR_Util.Decompress: " + why);
  return std::nullopt;
}
}  // namespace

// Floor instead of a plain cast keeps hundredths going downward on both sides of zero: 1.255 gives
// 125 and -1.255 gives -126, where truncation would give -125.
int MAR_Util::ToHInt(float x) { return static_cast<int>(std::floor(static_cast<double>(x) * 100)); }

float MAR_Util::FromHInt(int n) { return static_cast<float>(n) / 100; }

int MAR_Util::GetAngle(engine::Vec2 from, engine::Vec2 to) {
  // In single precision, as the layouts and remote calls were made: 90 degrees is exactly 90.
  float radians = std::atan2(to.y - from.y, to.x - from.x);
  // The result lies between -180 and 180, not 0 and 360: a target straight below gives -90. Floor
  // also takes -0.5 degrees to -1.
  return static_cast<int>(std::floor(radians * kRadToDeg));
}

engine::Vec2 MAR_Util::GetCirclePosition(int angle, float radius) {
  return GetCirclePosition(angle, radius, radius);
}

engine::Vec2 MAR_Util::GetCirclePosition(int angle, float radiusX, float radiusY) {
  // The angle is in degrees. With angle 60 and both radii 2 the point is about (1, 1.73); unequal
  // radii give an ellipse around the origin.
  double a = angle * kDegToRad;
  return {static_cast<float>(std::cos(a) * radiusX), static_cast<float>(std::sin(a) * radiusY)};
}

// A replay repeats only if the same draws follow in the same order, because reseeding restarts the
// one shared sequence.
void MAR_Util::SetRandomSeed(uint32_t seed) { Generator().seed(seed); }

// The bound must be at least 1, since bound - 1 would wrap around at 0. Shuffle keeps to this: its
// smallest call is for 2, when i is 1.
std::size_t MAR_Util::RandomIndex(std::size_t bound) {
  return std::uniform_int_distribution<std::size_t>(0, bound - 1)(Generator());
}

int MAR_Util::RandomRange(int min, int maxInclusive) {
  // The distribution requires min <= max, so an empty or reversed range returns min and uses up no
  // draw.
  if (maxInclusive <= min) return min;
  return std::uniform_int_distribution<int>(min, maxInclusive)(Generator());
}

float MAR_Util::RandomRange(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  return std::uniform_real_distribution<float>(min, max)(Generator());
}

std::string MAR_Util::GetJsonText(const std::string& text, bool isList) {
  // Puts a bare array under a key: [1,2] becomes {"list":[1,2]}.
  return isList ? "{\"list\":" + text + "}" : text;
}

std::string MAR_Util::Compress(const std::string& text) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  // The buffer is sized from zlib's bound for this input, so one deflate call with Z_FINISH can
  // write the whole member and no output loop is needed.
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(text.size())) + 32);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Any failure gives an empty string, which real output never is: even empty text makes a gzip
  // header and trailer.
  if (result != Z_STREAM_END) return {};
  return engine::base64::Encode(out);
}

std::optional<std::string> MAR_Util::Decompress(const std::string& text) {
  auto bytes = engine::base64::Decode(text);
  if (!bytes) return Fail("not Base64");
  z_stream z{};
  if (inflateInit2(&z, kGzipWindowBits) != Z_OK) return Fail("no inflater");
  z.next_in = bytes->data();
  z.avail_in = static_cast<uInt>(bytes->size());
  std::string out;
  uint8_t block[kInflateBlock];
  int result = Z_OK;
  // Each pass yields at most one block: 10000 bytes of text come out as 4096, 4096 and 1808. The
  // limit is tested before appending, so out never grows past kMaxTextBytes, while text of exactly
  // that size still passes.
  while (result != Z_STREAM_END) {
    z.next_out = block;
    z.avail_out = sizeof block;
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    std::size_t got = sizeof block - z.avail_out;
    if (out.size() + got > kMaxTextBytes) {
      inflateEnd(&z);
      return Fail("inflates past " + std::to_string(kMaxTextBytes) + " bytes");
    }
    out.append(reinterpret_cast<const char*>(block), got);
    // No progress with input left means the stream is stuck (a truncated member).
    if (result == Z_OK && got == 0 && z.avail_in == 0) break;
  }
  // Inflate stops at the end of the first member, so a second member or trailing bytes remain
  // counted here and are refused below.
  std::size_t left = z.avail_in;
  inflateEnd(&z);
  if (result != Z_STREAM_END) return Fail("not one whole gzip member");
  if (left != 0) return Fail("bytes after the gzip member");
  return out;
}

}  // namespace martial
