#include "games/martial/core/MAR_DummyPlayerManager.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace martial {
namespace {

// Both tables have 8 entries, which the % 8 in the lookups relies on; change the two together.
const char* const kNames[] = {"さくら", "Ken", "はると", "Mia", "ゆい", "Leo", "そうた", "Emma"};
const engine::Color kColours[] = {{0.96f, 0.45f, 0.5f, 1},  {0.35f, 0.6f, 0.95f, 1},
                                  {0.4f, 0.8f, 0.45f, 1},   {0.98f, 0.75f, 0.25f, 1},
                                  {0.7f, 0.5f, 0.9f, 1},    {0.3f, 0.8f, 0.8f, 1},
                                  {0.95f, 0.55f, 0.25f, 1}, {0.6f, 0.6f, 0.65f, 1}};

// Coverage of a disc of radius r at (cx, cy) for the pixel centre (x, y), with a soft edge.
float Disc(float x, float y, float cx, float cy, float r) {
  return std::clamp(r - std::hypot(x - cx, y - cy), 0.0f, 1.0f);
}

engine::render::SpritePtr DrawIcon(int index) {
  const int n = MAR_DummyPlayerManager::kIconPixels;
  auto tex = std::make_shared<engine::render::Texture>(n, n);
  const float r = n / 2.0f;
  const engine::Color face = kColours[index % 8];
  const engine::Color ink{0.15f, 0.13f, 0.18f, 1};
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Doubles as the alpha: a pixel centre 0.3 inside the rim gets 0.3, and one at least 1
      // inside is opaque. Pixels outside are not written at all.
      float disc = Disc(px, py, r, r, r);
      if (disc <= 0) continue;
      // Two eyes and a smile (row 0 is the top).
      float eyes = std::max(Disc(px, py, r * 0.65f, r * 0.8f, n * 0.06f),
                            Disc(px, py, r * 1.35f, r * 0.8f, n * 0.06f));
      // The smile is the lower part of a ring of radius r / 2 around a point just below the
      // middle. For n = 40 that point is (20, 21), the stroke fades to nothing 1 pixel either side
      // of radius 10, and only rows below 23 are inked, which leaves an arc.
      float d = std::hypot(px - r, py - r * 1.05f);
      float smile =
          py > r * 1.15f ? std::clamp(1 - std::abs(d - r * 0.5f) / (n * 0.025f), 0.0f, 1.0f) : 0;
      // Taking the larger value keeps the ink weight within 0 to 1, where a sum could pass 1.
      float k = std::max(eyes, smile);
      engine::Color c = engine::Lerp(face, ink, k);
      c.a = disc;
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  auto sprite = engine::render::Sprite::FromTexture(
      tex, std::string("MARDummyIcon") + std::to_string(index + 1));
  sprite->pivot = {0, 0};
  return sprite;
}

}  // namespace

void MAR_DummyPlayerManager::UseDrawnPlayers() {
  // Each list is filled only when empty, so names or icons set beforehand are kept. Entry 0 is a
  // blank because actors start at 1. With more than 8 players the names repeat, so actor 9 shares
  // actor 1's.
  if (nickNames.empty()) {
    nickNames.emplace_back();
    for (int i = 0; i < playerCount; ++i) nickNames.emplace_back(kNames[i % 8]);
  }
  if (icons.empty()) {
    icons.emplace_back();
    for (int i = 0; i < playerCount; ++i) icons.push_back(DrawIcon(i));
  }
}

void MAR_DummyPlayerManager::Awake() {
  actorNumbers.clear();
  for (int actor = 1; actor <= playerCount; ++actor) actorNumbers.push_back(actor);
}

std::string MAR_DummyPlayerManager::NickName(int actor) const {
  // Actor 0 passes this check and gets the blank entry when the list was filled by
  // UseDrawnPlayers.
  if (actor < 0 || actor >= static_cast<int>(nickNames.size())) return {};
  return nickNames[static_cast<size_t>(actor)];
}

engine::render::SpritePtr MAR_DummyPlayerManager::Icon(int actor) const {
  if (actor < 0 || actor >= static_cast<int>(icons.size())) return nullptr;
  return icons[static_cast<size_t>(actor)];
}

}  // namespace martial
