/*
 * Plays the word chain across several seats, each in its own world, by stepping one shared driver
 * until their screens reach the state asked for. Start fills the loaded list, and the later waits
 * and the search for the drawer look at that list alone, so it has to come first, then StartGame,
 * then ToTurn. Singletons are looked up per world, so each read enters the seat's scope
 * beforehand. Drawings are compared as hashes of black and white pixels.
 */
#include "LMSessionWorlds.h"

#include <algorithm>

#include "engine/input/PointerInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "games/loomlet/GameScene.h"
#include "games/loomlet/data/LMGameDataManager.h"
#include "games/loomlet/flow/LMStates.h"
#include "games/loomlet/views/PictureBase.h"
#include "games/loomlet/views/PictureManager.h"
#include "server/NetworkManager.h"
#include "server/UserDataManager.h"
#include "ui/canvas/Drawing.h"

namespace loomlet::testing {

namespace {
// The xor comes before the multiply and overflow wraps, so byte order matters. Empty input gives
// the nonzero starting value, which leaves 0 for callers to mean that there was nothing to hash.
uint64_t Fnv(const uint8_t* data, size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}
uint64_t CanvasHash(const Drawing* canvas) {
  if (!canvas || !canvas->Buffer()) return 0;
  const auto& pixels = canvas->Buffer()->GetPixels();
  std::vector<uint8_t> bytes;
  bytes.reserve(pixels.size());
  // Red alone decides, and exactly 0.5 counts as dark.
  for (const auto& c : pixels) bytes.push_back(c.r > 0.5f ? 1 : 0);
  return Fnv(bytes.data(), bytes.size());
}
}  // namespace

LMSessionWorlds::LMSessionWorlds(bool inProcess, bool withLate)
    : SessionWorlds(
          {"loomlet", 4000, common::Constants::ApplicationID::LoomLet, "GameScene", inProcess}),
      withLate(withLate) {
  if (withLate)
    UseSeats({&owner, &player, &late, &observer});
  else
    UseSeats({&owner, &player, &observer});
}

// The late seat counts as a player even while Start holds it back; the observer never does.
std::vector<Seat*> LMSessionWorlds::Players() {
  if (withLate) return {&owner, &player, &late};
  return {&owner, &player};
}

// Returns false when setup fails or a loaded seat, observer included, does not reach preparation
// in time.
bool LMSessionWorlds::Start(std::vector<Seat*> heldBack) {
  if (!SetUp()) return false;
  loaded.clear();
  for (Seat* s : Seats()) {
    if (std::find(heldBack.begin(), heldBack.end(), s) != heldBack.end()) continue;
    LoadGame(*s);
    loaded.push_back(s);
  }
  return RunUntil([&] {
    for (Seat* s : loaded)
      if (!testsupport::Current<GameStatePrepare>(*s)) return false;
    return true;
  });
}

bool LMSessionWorlds::StartGame(int drawTime, int turns) {
  // Only the owner sends the start; the other seats have to learn of it by themselves, which the
  // wait below checks.
  In(owner, [&] { NetworkManager::Instance()->StartGame(drawTime, 30, turns, {}); });
  return RunUntil([&] {
    for (Seat* s : loaded)
      if (!testsupport::Current<GameStateLoadingDrawer>(*s)) return false;
    return true;
  });
}

bool LMSessionWorlds::ToTurn() {
  return RunUntil([&] {
    for (Seat* s : loaded) {
      engine::World::Scope scope(*s->world);
      GameScene* scene = GameScene::Instance();
      if (!scene || scene->CurrentOrder() == 0) return false;
      StateManager* states = StateManager::Instance();
      // Each seat is judged by its own view of the turn: with the owner drawing, the owner must be
      // in _main and the rest in _wait. Order 0 means no turn has begun.
      StateBase* want = scene->IsSender() ? scene->_main.Get() : scene->_wait.Get();
      if (!states || states->CurrentState() != want) return false;
    }
    return true;
  });
}

// Null when no loaded seat is drawing, so callers check before use.
Seat* LMSessionWorlds::Drawer() {
  for (Seat* s : loaded) {
    engine::World::Scope scope(*s->world);
    GameScene* scene = GameScene::Instance();
    if (scene && scene->IsSender() && !s->observer) return s;
  }
  return nullptr;
}

// Maps a pixel of the 512 by 512 canvas to a screen point, with the half aiming at the pixel's
// centre. On a canvas 1024 units wide, x = 100 gives 100.5 / 512 * 1024 = 201 units from the left
// edge.
engine::Vec2 LMSessionWorlds::CanvasPoint(Seat& seat, int x, int y) {
  engine::World::Scope scope(*seat.world);
  auto* rect = engine::ui::RectTransform::Of(GameScene::Instance()->_userCanvas->gameObject());
  engine::Vec3 c[4];
  rect->GetWorldCorners(c);
  const float side = 512;
  return {c[0].x + (static_cast<float>(x) + 0.5f) / side * (c[2].x - c[0].x),
          c[0].y + (static_cast<float>(y) + 0.5f) / side * (c[2].y - c[0].y)};
}

void LMSessionWorlds::Stroke(Seat& seat, const std::vector<engine::Vec2>& pixels) {
  using P = engine::input::PointerInput::Phase;
  for (size_t i = 0; i < pixels.size(); ++i) {
    const engine::Vec2 at =
        CanvasPoint(seat, static_cast<int>(pixels[i].x), static_cast<int>(pixels[i].y));
    engine::ui::EventSystem::Of(*seat.world).InjectPointer({1, i == 0 ? P::Down : P::Move, at, {}});
    // One step per point lets each move be handled before the next; three points take four steps,
    // counting the release.
    driver.Step();
  }
  engine::ui::EventSystem::Of(*seat.world).InjectPointer({1, P::Up, {0, 0}, {}});
  driver.Step();
}

// Needs a running scene, as it is not checked for null here, unlike in PictureHash.
uint64_t LMSessionWorlds::UserCanvasHash(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  return CanvasHash(GameScene::Instance()->_userCanvas.Get());
}

uint64_t LMSessionWorlds::OtherCanvasHash(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  return CanvasHash(GameScene::Instance()->_otherCanvas.Get());
}

uint64_t LMSessionWorlds::PictureHash(Seat& seat, int order) {
  engine::World::Scope scope(*seat.world);
  GameScene* scene = GameScene::Instance();
  PictureBase* picture =
      scene && scene->_pictureManager ? scene->_pictureManager->GetPicture(order) : nullptr;
  if (!picture || !picture->DrawTexture) return 0;
  // Black or white per pixel, so that the copies of one picture hash alike.
  const auto& bytes = picture->DrawTexture->Pixels();
  std::vector<uint8_t> bits;
  bits.reserve(bytes.size() / 4);
  // Pixels are four bytes and the first one decides: 127 gives 0, 128 gives 1. The i + 3 bound
  // skips an incomplete last pixel.
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) bits.push_back(bytes[i] > 127 ? 1 : 0);
  return Fnv(bits.data(), bits.size());
}

// Without a scene the answer is -1, distinct from the 0 of a game whose turns have not begun.
int32_t LMSessionWorlds::CurrentOrder(Seat& seat) {
  engine::World::Scope scope(*seat.world);
  GameScene* scene = GameScene::Instance();
  return scene ? scene->CurrentOrder() : -1;
}

}  // namespace loomlet::testing
