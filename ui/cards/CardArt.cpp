/*
 * Paints a full set of playing cards in code and builds the two card objects that games place on
 * screen. BuildCardsAtlas gives each card a cell of one texture, where DrawFace and DrawBack layer
 * shapes from the edge inwards, and AddSprite names the cell. Shapes are plain inside-or-outside
 * tests that Cell::Fill runs over the pixels of a cell, so a later fill covers an earlier one.
 * Register ties the atlas and both object builders to the names by which they are asked for.
 */
#include "ui/cards/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "frame/content/SpriteAtlasAsset.h"
#include "frame/scenes/Template.h"
#include "ui/cards/CardView.h"
#include "ui/cards/PlayingCard.h"
#include "ui/widgets/WidgetBuild.h"

namespace common {

namespace {

using engine::Color;
using engine::render::Texture;
using Suit = Constants::PlayingCardType;

// One column for each rank, so that a suit fills exactly one row of the atlas.
constexpr int kColumns = 13;
const Color kPaper{0.99f, 0.99f, 0.97f, 1};
const Color kEdge{0.55f, 0.56f, 0.60f, 1};
const Color kRed{0.82f, 0.10f, 0.16f, 1};
const Color kInk{0.10f, 0.10f, 0.14f, 1};
const Color kBack{0.14f, 0.30f, 0.62f, 1};
const Color kBackLine{0.42f, 0.60f, 0.90f, 1};

// 5 x 7 glyphs of the card ranks, one text row per pixel row, top first.
const std::array<const char*, 7>* Glyph(char c) {
  static const std::array<const char*, 7> a{" ### ", "#   #", "#   #", "#####",
                                            "#   #", "#   #", "#   #"};
  static const std::array<const char*, 7> j{"  ###", "   # ", "   # ", "   # ",
                                            "   # ", "#  # ", " ##  "};
  static const std::array<const char*, 7> q{" ### ", "#   #", "#   #", "#   #",
                                            "# # #", "#  # ", " ## #"};
  static const std::array<const char*, 7> k{"#   #", "#  # ", "# #  ", "##   ",
                                            "# #  ", "#  # ", "#   #"};
  static const std::array<std::array<const char*, 7>, 10> digits{{
      {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},
      {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},
      {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},
      {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "},
      {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},
      {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},
      {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},
      {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},
      {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},
      {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},
  }};
  // Characters without a glyph give nullptr, which Text shows as a gap.
  switch (c) {
    case 'A':
      return &a;
    case 'J':
      return &j;
    case 'Q':
      return &q;
    case 'K':
      return &k;
    default:
      return c >= '0' && c <= '9' ? &digits[static_cast<size_t>(c - '0')] : nullptr;
  }
}

std::string RankText(int number) {
  switch (number) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(number);
  }
}

// Draws into one cell of the atlas, in cell pixels (y = 0 at the top).
struct Cell {
  // A reference, so that a Cell passed by value still paints the same atlas.
  Texture& tex;
  // The cell's top left corner in atlas pixels.
  int ox, oy;
  // Clips to the cell, not to the texture: a shape that runs over would otherwise paint on the
  // neighbouring card.
  void Set(int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < CardArt::CardWidth && y < CardArt::CardHeight)
      tex.SetPixel(ox + x, oy + y, c);
  }
  // Tests the centre of each pixel, hence the 0.5. A pixel is either painted or left alone, so
  // edges are hard, without blending.
  void Fill(const std::function<bool(float, float)>& inside, Color c) {
    for (int y = 0; y < CardArt::CardHeight; ++y)
      for (int x = 0; x < CardArt::CardWidth; ++x)
        if (inside(x + 0.5f, y + 0.5f)) Set(x, y, c);
  }
  // Each character takes 5 columns and a blank one, times the scale: "10" at x = 10 and scale 3
  // puts its digits at 10 and 28. (x, y) is the top left corner of the first.
  void Text(const std::string& text, int x, int y, int scale, Color c) {
    for (char ch : text) {
      if (const auto* g = Glyph(ch))
        for (int r = 0; r < 7; ++r)
          for (int col = 0; col < 5; ++col)
            if ((*g)[static_cast<size_t>(r)][col] == '#')
              for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) Set(x + col * scale + dx, y + r * scale + dy, c);
      x += 6 * scale;
    }
  }
};

// Finds the nearest point of the rectangle shrunk by inset and radius, and accepts what lies
// within the radius of it. With inset 0 and radius 12, the corner pixel (0.5, 0.5) is measured
// from (12, 12), a squared distance of 264.5 against 144, and falls outside. Twice the sum of
// inset and radius must not exceed either side of the card, or the clamp's bounds would cross.
bool RoundedCard(float x, float y, float inset, float radius) {
  const float w = CardArt::CardWidth, h = CardArt::CardHeight;
  float cx = std::clamp(x, inset + radius, w - inset - radius);
  float cy = std::clamp(y, inset + radius, h - inset - radius);
  float dx = x - cx, dy = y - cy;
  return x >= inset && y >= inset && x <= w - inset && y <= h - inset &&
         dx * dx + dy * dy <= radius * radius;
}

bool Disc(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A suit symbol of size s centred at (cx, cy), in cell pixels with y down.
bool SuitShape(Suit suit, float x, float y, float cx, float cy, float s) {
  // Dividing by the size lets the shapes below use fixed proportions, whatever size is drawn.
  const float u = (x - cx) / s, v = (y - cy) / s;  // about -0.5 .. 0.5
  auto heart = [](float u, float v) {
    // Two lobes over a point.
    if (Disc(u, v, -0.22f, -0.16f, 0.25f) || Disc(u, v, 0.22f, -0.16f, 0.25f)) return true;
    // The triangle under the lobes: half as wide as 0.47 at v = -0.12, just where the lobes end
    // (0.22 + 0.25), and narrowing to a point at v = 0.48.
    return v >= -0.12f && v <= 0.48f && std::fabs(u) <= 0.47f * (0.48f - v) / 0.6f;
  };
  switch (suit) {
    case Suit::Heart:
      return heart(u, v);
    case Suit::Dia:
      // A rhombus reaching 0.36 to each side and 0.5 up and down.
      return std::fabs(u) / 0.36f + std::fabs(v) / 0.5f <= 1;
    case Suit::Spade: {
      bool stem = v >= 0.2f && v <= 0.5f && std::fabs(u) <= 0.05f + (v - 0.2f) * 0.45f;
      // The heart turned upside down and moved up by 0.08, which puts its tip at v = -0.56. The
      // stem widens from 0.05 to 0.185 on each side at the foot.
      return heart(u, -v - 0.08f) || stem;
    }
    case Suit::Clover: {
      // The lower two discs are 0.44 apart, more than two radii of 0.2, so the stem also closes
      // the gap between them.
      bool stem = v >= 0.05f && v <= 0.5f && std::fabs(u) <= 0.05f + (v - 0.05f) * 0.4f;
      return Disc(u, v, 0, -0.24f, 0.2f) || Disc(u, v, -0.22f, 0.06f, 0.2f) ||
             Disc(u, v, 0.22f, 0.06f, 0.2f) || stem;
    }
    default:
      // Any other suit paints no symbol, which leaves a card with its ranks alone.
      return false;
  }
}

void DrawFace(Cell cell, Suit suit, int number) {
  const Color ink = (suit == Suit::Heart || suit == Suit::Dia) ? kRed : kInk;
  cell.Fill([](float x, float y) { return RoundedCard(x, y, 0, 12); }, kEdge);
  // Set in by 3 pixels, so that the fill before it stays visible as a border.
  cell.Fill([](float x, float y) { return RoundedCard(x, y, 3, 10); }, kPaper);
  const std::string rank = RankText(number);
  cell.Text(rank, 10, 10, 3, ink);
  // Centred at (20, 48) with size 20, the small symbol starts near y = 38, clear of the rank,
  // which ends at 10 + 7 * 3 = 31.
  cell.Fill([&](float x, float y) { return SuitShape(suit, x, y, 20, 48, 20); }, ink);
  // The centre: one big symbol, and the rank again below for the numbered cards.
  const float big = number == 1 ? 62 : 46;
  cell.Fill([&](float x, float y) { return SuitShape(suit, x, y, 60, 92, big); }, ink);
  // The blank column after the last character is taken off, so that the text ends exactly 10
  // pixels from the right edge: at scale 2, "7" is 10 wide and "10" is 22.
  const int scale = 2, width = static_cast<int>(rank.size()) * 6 * scale - scale;
  // Drawn upright, and for the ace and the court cards as well as the numbers.
  cell.Text(rank, CardArt::CardWidth - 10 - width, CardArt::CardHeight - 10 - 7 * scale, scale,
            ink);
}

void DrawBack(Cell cell) {
  cell.Fill([](float x, float y) { return RoundedCard(x, y, 0, 12); }, kEdge);
  cell.Fill([](float x, float y) { return RoundedCard(x, y, 3, 10); }, kPaper);
  cell.Fill([](float x, float y) { return RoundedCard(x, y, 8, 7); }, kBack);
  cell.Fill(
      [](float x, float y) {
        if (!RoundedCard(x, y, 14, 4)) return false;
        // Two sets of diagonals, 2 pixels wide and 16 apart, cross into a lattice. The 400 keeps x
        // - y from going negative, where % would give a negative result that always passes the
        // test below 2 and fills the area solid. Being a multiple of 16, it does not shift the
        // lines.
        int d = static_cast<int>(x + y) % 16, e = static_cast<int>(x - y + 400) % 16;
        return d < 2 || e < 2;
      },
      kBackLine);
}

void AddSprite(engine::render::SpriteAtlas& atlas, const std::string& name, int index) {
  auto sprite = std::make_shared<engine::render::Sprite>();
  sprite->name = name;
  sprite->texture = atlas.texture;
  // Must use the same index arithmetic as the Cell that was painted: index 15 is column 2 of row
  // 1, the club prefix's 3.
  sprite->rect = engine::Rect(static_cast<float>((index % kColumns) * CardArt::CardWidth),
                              static_cast<float>((index / kColumns) * CardArt::CardHeight),
                              CardArt::CardWidth, CardArt::CardHeight);
  atlas.sprites[name] = sprite;
}

}  // namespace

std::shared_ptr<engine::render::SpriteAtlas> CardArt::BuildCardsAtlas() {
  // The sprite prefixes and the suit each shows: the spade's sprites carry the club prefix.
  // Each face is also named by the memory grid's short form ("club_7", "heart_12").
  struct SuitNames {
    const char* prefix;
    const char* alias;
    Suit suit;
  };
  // The order sets the atlas rows, the first suit at the top.
  const SuitNames suits[] = {{"Card_Clover", "clover", Suit::Clover},
                             {"Card_Club", "club", Suit::Spade},
                             {"Card_Dia", "dia", Suit::Dia},
                             {"Card_Heart", "heart", Suit::Heart}};
  auto atlas = std::make_shared<engine::render::SpriteAtlas>();
  // Four rows of faces and a fifth for the back, which uses only its first cell.
  atlas->texture = std::make_shared<Texture>(kColumns * CardWidth, 5 * CardHeight);
  int index = 0;
  for (const auto& [prefix, alias, suit] : suits)
    for (int number = 1; number <= 13; ++number, ++index) {
      DrawFace(
          Cell{*atlas->texture, (index % kColumns) * CardWidth, (index / kColumns) * CardHeight},
          suit, number);
      char name[32];
      // The number is padded here but not in the short form: "Card_Club_07" and "club_7" are the
      // same card.
      std::snprintf(name, sizeof name, "%s_%02d", prefix, number);
      AddSprite(*atlas, name, index);
      // Both keys share one sprite object, whose own name stays the long form.
      atlas->sprites[std::string(alias) + "_" + std::to_string(number)] = atlas->sprites[name];
    }
  // After the 52 faces the index is 52, the first column of the fifth row.
  DrawBack(Cell{*atlas->texture, (index % kColumns) * CardWidth, (index / kColumns) * CardHeight});
  AddSprite(*atlas, "card", index);
  // Applied once, after all the cells are painted.
  atlas->texture->Apply();
  return atlas;
}

// Puts the image, the event trigger and the view on one object, and hands the first two to the
// view. No card is chosen here.
engine::GameObject* CardArt::BuildCardView(engine::GameObject* parent) {
  engine::GameObject* root =
      build::Node(std::string(CardViewTemplate), parent, {0, 0},
                  {static_cast<float>(CardWidth), static_cast<float>(CardHeight)});
  engine::ui::Image* image = build::AddImage(root, Color::White());
  // Lets the pointer hit the image, which the trigger on the same object relies on.
  image->raycastTarget = true;
  auto* trigger = root->AddComponent<engine::ui::EventTrigger>();
  auto* view = root->AddComponent<CardView>();
  view->_cardImage = image;
  view->BindPointerEvents(trigger);
  return root;
}

// Builds a clickable root with two stretched children, one for each side of the card. PlayingCard
// is given both children and the button, so it can switch sides without searching for them.
engine::GameObject* CardArt::BuildPlayingCard(engine::GameObject* parent) {
  const engine::Vec2 size{static_cast<float>(CardWidth), static_cast<float>(CardHeight)};
  engine::GameObject* root = build::Node(std::string(PlayingCardTemplate), parent, {0, 0}, size);
  // An invisible image on the root takes the clicks, so the card can be pressed whichever side is
  // active.
  engine::ui::Image* hit = build::AddImage(root, Color::Clear());
  hit->raycastTarget = true;
  auto* card = root->AddComponent<PlayingCard>();
  auto* button = root->AddComponent<engine::ui::Button>();
  card->BindButton(button);
  engine::GameObject* up = build::Stretch("FaceUp", root);
  build::AddImage(up, Color::White());
  engine::GameObject* down = build::Stretch("FaceDown", root);
  build::AddImage(down, Color::White());
  card->_faceUpObj = up;
  card->_faceDownObj = down;
  // A new card starts face down.
  up->SetActive(false);
  return root;
}

// Must run before the atlas or either template is asked for by name. The registries receive
// functions rather than finished objects, and each call of one builds a new atlas or card.
void CardArt::Register() {
  SpriteAtlasRegistry::Register(std::string(CardsAtlas), [] { return BuildCardsAtlas(); });
  TemplateRegistry::Register(std::string(CardViewTemplate),
                             [](engine::GameObject* p) { return BuildCardView(p); });
  TemplateRegistry::Register(std::string(PlayingCardTemplate),
                             [](engine::GameObject* p) { return BuildPlayingCard(p); });
}

}  // namespace common
