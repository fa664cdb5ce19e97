/*
 * Finds content files on disk and draws icons in memory. Resolve joins request segments onto the
 * content folder and accepts the result only once links are resolved and it is compared with the
 * real root. MakeIconPng builds RGBA rows, wraps them in an uncompressed zlib stream and passes
 * that to Chunk, which adds the length and CRC of a PNG chunk.
 */
#include "devtools/server/ContentFiles.h"

#include <array>
#include <cstdint>
#include <map>

namespace devserver {

namespace fs = std::filesystem;

std::optional<fs::path> ContentFiles::Resolve(const std::string& folder,
                                              const std::vector<std::string>& segments) {
  if (folder.empty() || segments.empty()) return std::nullopt;
  std::error_code ec;
  fs::path root = fs::canonical(folder, ec);
  if (ec) return std::nullopt;
  fs::path file = root;
  for (const auto& segment : segments) {
    // A leading dot covers "." and ".." as well as hidden names. A backslash is a separator on
    // Windows, and a NUL would cut the path short in system calls.
    if (segment.empty() || segment[0] == '.' || segment.find('\\') != std::string::npos ||
        segment.find('\0') != std::string::npos) {
      return std::nullopt;
    }
    file /= segment;
  }
  // Links are resolved before the comparison, and a missing file fails here. With root
  // /srv/content, a link to /srv/other/a.png gives "../other/a.png" and is refused, as is a
  // segment such as "/etc", which replaces the whole path when joined.
  fs::path real = fs::canonical(file, ec);
  if (ec) return std::nullopt;
  auto rel = real.lexically_relative(root);
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  if (!fs::is_regular_file(real, ec)) return std::nullopt;
  return real;
}

std::string ContentFiles::MimeType(const fs::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".json", "application/json"}, {".png", "image/png"},  {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".txt", "text/plain"}, {".ogg", "audio/ogg"},
      {".wav", "audio/wav"},         {".mp3", "audio/mpeg"}, {".ttf", "font/ttf"},
      {".otf", "font/otf"},          {".html", "text/html"},
  };
  auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

namespace {

uint32_t Crc32(const std::string& data, std::size_t from) {
  static const auto kTable = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) {
    c = kTable[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data alone, while the CRC also covers the type, so start is taken after
  // the length is written.
  Put32(out, static_cast<uint32_t>(data.size()));
  std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  Put32(out, Crc32(out, start));
}

}  // namespace

std::string MakeIconPng(unsigned seed, int size) {
  // Colours far apart on the hue wheel so that neighbouring players look different.
  static constexpr std::array<std::array<unsigned char, 3>, 8> kColours = {{
      {231, 76, 60},
      {52, 152, 219},
      {46, 204, 113},
      {241, 196, 15},
      {155, 89, 182},
      {230, 126, 34},
      {26, 188, 156},
      {236, 112, 160},
  }};
  const auto& colour = kColours[seed % kColours.size()];
  std::string raw;
  raw.reserve(static_cast<std::size_t>(size) * (size * 4 + 1));
  double r = size / 2.0;
  for (int y = 0; y < size; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < size; ++x) {
      double dx = x + 0.5 - r, dy = y + 0.5 - r;
      bool inside = dx * dx + dy * dy <= (r - 1) * (r - 1);
      raw.push_back(static_cast<char>(colour[0]));
      raw.push_back(static_cast<char>(colour[1]));
      raw.push_back(static_cast<char>(colour[2]));
      raw.push_back(static_cast<char>(inside ? 255 : 0));
    }
  }
  // zlib stream of stored (uncompressed) deflate blocks.
  std::string z = "\x78\x01";
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes: size 64 gives 16448 bytes in one block, size 128
  // gives 65664 in blocks of 65535 and 129.
  for (std::size_t pos = 0; pos < raw.size() || pos == 0;) {
    std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + len >= raw.size();
    z.push_back(last ? '\x01' : '\x00');
    // The length and its complement go low byte first, unlike the big-endian Put32 fields: 16448
    // is written as 40 40 BF BF.
    z.push_back(static_cast<char>(len & 0xFF));
    z.push_back(static_cast<char>(len >> 8));
    z.push_back(static_cast<char>(~len & 0xFF));
    z.push_back(static_cast<char>((~len >> 8) & 0xFF));
    z.append(raw, pos, len);
    pos += len;
    if (last) break;
  }
  Put32(z, (b << 16) | a);

  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, static_cast<uint32_t>(size));
  Put32(header, static_cast<uint32_t>(size));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

}  // namespace devserver
