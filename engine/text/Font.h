#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine::text {

// One opened face of a font file, used at many pixel sizes (SDL_ttf's size is switched on
// demand). Line and glyph metrics are cached per size so that layout rarely asks SDL_ttf.
class Font {
 public:
  struct LineMetrics {
    int ascent = 0;   // pixels above the baseline
    int descent = 0;  // pixels below the baseline (positive)
    int lineSkip = 0;
  };
  struct GlyphMetrics {
    int advance = 0;
    bool provided = false;
  };

  Font(TTF_Font* font, std::string path, int faceIndex, std::string family);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& Path() const { return _path; }
  int FaceIndex() const { return _faceIndex; }
  const std::string& Family() const { return _family; }
  int Id() const { return _id; }

  LineMetrics Line(int px);
  GlyphMetrics Glyph(char32_t cp, int px, bool bold);
  int Kerning(char32_t left, char32_t right, int px);
  // Sets SDL_ttf's size, style and outline and returns the face, ready to render.
  TTF_Font* Prepare(int px, bool bold, int outline);

  static constexpr int kMinPixels = 1;
  static constexpr int kMaxPixels = 512;

 private:
  TTF_Font* _font;
  std::string _path, _family;
  int _faceIndex;
  int _id;
  int _px = -1, _style = 0, _outline = 0;
  std::unordered_map<int, LineMetrics> _lines;
  std::unordered_map<uint64_t, GlyphMetrics> _glyphs;
  std::unordered_map<uint64_t, int> _kerning;
};

}  // namespace engine::text
