/*
 * Keeps RGBA pixels in memory and moves them to and from PNG and JPEG. Loading checks the size
 * declared in the header before SDL_image decodes the bytes, then copies the surface into a new
 * texture. Saving wraps the pixels as a surface and lets the encoder write through a custom stream
 * into a byte vector. Failures come back as a null texture, an empty vector or false.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/render/SdlRuntime.h"

namespace engine::render {

namespace {
// Atomic, so textures created on different threads still get different ids.
std::atomic<uint64_t> g_nextTextureId{1};

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 and so 128, and 1.7 gives 255.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

// An SDL_RWops that appends everything written to a byte vector (the encoders' output).
struct VectorWriter {
  // The vector is borrowed and must outlive the stream. `data1` holds its address, and `data2`
  // holds the position itself as an integer in a pointer, so nothing more is allocated.
  static SDL_RWops* Open(std::vector<uint8_t>* out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = out;
    rw->hidden.unknown.data2 = nullptr;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(Buffer(c).size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
      Sint64 base = whence == RW_SEEK_SET   ? 0
                    : whence == RW_SEEK_CUR ? Pos(c)
                                            : static_cast<Sint64>(Buffer(c).size());
      Sint64 p = base + offset;
      // Only the start is a limit: a position past the end is accepted, and a later write there
      // fills the gap with zeros.
      if (p < 0) return SDL_SetError("seek before start");
      SetPos(c, p);
      return p;
    };
    rw->read = [](SDL_RWops* c, void* dst, size_t size, size_t n) -> size_t {
      auto& b = Buffer(c);
      size_t pos = static_cast<size_t>(Pos(c));
      if (size == 0 || pos >= b.size()) return 0;
      // Counts whole items only: with 10 bytes left and items of 4, it reads 2 items, 8 bytes.
      size_t count = std::min(n, (b.size() - pos) / size);
      std::memcpy(dst, b.data() + pos, count * size);
      SetPos(c, static_cast<Sint64>(pos + count * size));
      return count;
    };
    rw->write = [](SDL_RWops* c, const void* src, size_t size, size_t n) -> size_t {
      auto& b = Buffer(c);
      size_t pos = static_cast<size_t>(Pos(c)), bytes = size * n;
      // Grows but never shrinks, so an encoder can seek back and overwrite earlier bytes without
      // losing what follows.
      if (b.size() < pos + bytes) b.resize(pos + bytes);
      std::memcpy(b.data() + pos, src, bytes);
      SetPos(c, static_cast<Sint64>(pos + bytes));
      return n;
    };
    rw->close = [](SDL_RWops* c) -> int {
      // Frees the stream alone; the vector and its bytes stay with the caller.
      SDL_FreeRW(c);
      return 0;
    };
    return rw;
  }
  static std::vector<uint8_t>& Buffer(SDL_RWops* c) {
    return *static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
  }
  static Sint64 Pos(SDL_RWops* c) {
    return static_cast<Sint64>(reinterpret_cast<intptr_t>(c->hidden.unknown.data2));
  }
  static void SetPos(SDL_RWops* c, Sint64 p) {
    c->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<intptr_t>(p));
  }
};

// Takes over `loaded` and frees it even when the conversion fails.
std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  // RGBA32 means the bytes R, G, B, A in memory order on every platform, which is the layout of
  // our pixels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  auto& px = tex->Pixels();
  // Surface rows may be padded out to `pitch` bytes while ours are packed, so rows are copied one
  // by one.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}
}  // namespace

// Negative sides count as 0 and give an empty texture.
Texture::Texture(int width, int height, Color fill)
    : _width(std::max(0, width)), _height(std::max(0, height)), _id(g_nextTextureId++) {
  _pixels.resize(static_cast<size_t>(_width) * _height * 4);
  if (fill != Color::Clear()) Fill(fill);  // resize has cleared them already
}

// Goes through the constructor to get an id of its own; with a shared id, a cache keyed by it
// would mix up the two textures. Starting at 0x0 avoids clearing pixels that are replaced at once.
std::shared_ptr<Texture> Texture::Clone() const {
  auto copy = std::make_shared<Texture>(0, 0);
  copy->_width = _width;
  copy->_height = _height;
  copy->_pixels = _pixels;
  copy->_filter = _filter;
  return copy;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  // Four bytes a pixel, rows from the top: in a texture 4 wide, (2, 1) starts at byte (1 * 4 + 2)
  // * 4 = 24.
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

uint32_t Texture::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
  const uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  // Red goes in the highest byte: 255, 128, 0, 64 packs to 0xFF800040.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Texture::SetPixel32(int x, int y, uint32_t rgba) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  uint8_t* p = &_pixels[(static_cast<size_t>(y) * _width + x) * 4];
  p[0] = static_cast<uint8_t>(rgba >> 24);
  p[1] = static_cast<uint8_t>(rgba >> 16);
  p[2] = static_cast<uint8_t>(rgba >> 8);
  p[3] = static_cast<uint8_t>(rgba);
}

void Texture::Fill(Color c) {
  const uint8_t v[4] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  // Four equal bytes, such as all 0 or all 255, allow a single memset.
  if (v[0] == v[1] && v[1] == v[2] && v[2] == v[3]) {
    std::memset(_pixels.data(), v[0], _pixels.size());
    return;
  }
  for (size_t i = 0; i < _pixels.size(); i += 4) std::memcpy(&_pixels[i], v, 4);
}

namespace {
// At 4 bytes a pixel, a picture with both sides at this limit takes 256 MiB.
constexpr int kMaxPictureSide = 8192;

// The size a PNG or JPEG header declares, read before decoding so that a hostile header cannot
// make the decoder allocate gigabytes. False when the bytes are neither format.
bool DeclaredSize(const std::vector<uint8_t>& b, int& w, int& h, const char*& type) {
  // Both formats store numbers high byte first. These readers check no bounds, so the size is
  // tested before each use.
  auto be16 = [&](size_t i) { return (b[i] << 8) | b[i + 1]; };
  auto be32 = [&](size_t i) {
    return static_cast<int64_t>((uint32_t{b[i]} << 24) | (uint32_t{b[i + 1]} << 16) |
                                (uint32_t{b[i + 2]} << 8) | b[i + 3]);
  };
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 8-byte signature, a 4-byte length and "IHDR" come first, which puts width at 16 and height
  // at 20; 24 bytes cover all that is read.
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 &&
      std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
    int64_t pw = be32(16), ph = be32(20);
    // A value above INT32_MAX would not fit an int; capped, it is still far over the accepted side
    // and gets refused.
    w = static_cast<int>(std::min<int64_t>(pw, INT32_MAX));
    h = static_cast<int>(std::min<int64_t>(ph, INT32_MAX));
    type = "PNG";
    return true;
  }
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
  // Steps from one JPEG segment to the next until a frame header gives the size; the loop
  // condition guarantees the marker and its length bytes.
  for (size_t i = 2; i + 3 < b.size();) {
    if (b[i] != 0xFF) return false;
    uint8_t m = b[i + 1];
    if (m == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      i += 2;
      continue;
    }
    size_t len = static_cast<size_t>(be16(i + 2));
    // C4, C8 and CC lie in the range of the frame markers but carry no picture size.
    bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (frame) {
      // Height and width follow the marker, the length and one precision byte, so they end at i +
      // 8, beyond what the loop condition covers.
      if (i + 9 > b.size()) return false;
      h = be16(i + 5);
      w = be16(i + 7);
      type = "JPG";
      return true;
    }
    // The length includes its own two bytes but not the marker: a length of 16 moves on by 18, and
    // one below 2 is malformed.
    if (len < 2) return false;
    i += 2 + len;
  }
  return false;
}
}  // namespace

std::shared_ptr<Texture> Texture::DecodeImage(const std::vector<uint8_t>& bytes) {
  // SDL takes the length as an int, so larger input is turned away before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX) || !SdlRuntime::EnsureImage())
    return nullptr;
  int w = 0, h = 0;
  const char* type = nullptr;
  if (!DeclaredSize(bytes, w, h, type)) {
    Log::Warning("Texture: not a PNG or JPEG picture");
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    Log::Warning("Texture: picture of " + std::to_string(w) + "x" + std::to_string(h) + " refused");
    return nullptr;
  }
  // The stream reads `bytes` in place; the load call below closes it, as its argument 1 asks.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // Only the decoder of the declared format runs (SDL_image would otherwise try every one).
  auto tex = FromSurface(IMG_LoadTyped_RW(rw, 1, type));
  if (!tex) Log::Warning(std::string("Texture: cannot decode picture: ") + IMG_GetError());
  return tex;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("Texture: cannot open " + path);
    return nullptr;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return DecodeImage(bytes);
}

namespace {
// The common part of both encoders. `save` has to close the stream on every path and return 0 for
// success.
template <class Save>
std::vector<uint8_t> Encode(const Texture& t, Save save) {
  std::vector<uint8_t> out;
  if (t.Width() <= 0 || t.Height() <= 0 || !SdlRuntime::EnsureImage()) return out;
  // The surface points at the texture's own pixels and only reads them, hence the const_cast;
  // freeing it leaves them alone.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.Pixels().data()), t.Width(),
                                         t.Height(), 32, t.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return out;
  SDL_RWops* rw = VectorWriter::Open(&out);
  int rc = rw ? save(s, rw) : -1;
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Warning(std::string("Texture: cannot encode picture: ") + IMG_GetError());
    // An encoder may fail after writing some bytes, and callers take an empty vector as failure.
    out.clear();
  }
  return out;
}
}  // namespace

std::vector<uint8_t> Texture::EncodePNG() const {
  return Encode(*this, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::vector<uint8_t> Texture::EncodeJPG(int quality) const {
  quality = std::clamp(quality, 1, 100);
  return Encode(*this, [quality](SDL_Surface* s, SDL_RWops* rw) {
    // JPEG has no alpha: encode from an opaque RGB copy.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
      // The save call would have closed the stream; as it is not reached, this path closes it
      // itself.
      SDL_RWclose(rw);
      return -1;
    }
    int rc = IMG_SaveJPG_RW(rgb, rw, 1, quality);
    SDL_FreeSurface(rgb);
    return rc;
  });
}

bool Texture::SavePNG(const std::string& path) const {
  // Encoding comes before opening, because opening truncates: a failed encode leaves an existing
  // file as it was.
  std::vector<uint8_t> png = EncodePNG();
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    Log::Warning("Texture: cannot write " + path);
    return false;
  }
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

}  // namespace engine::render
