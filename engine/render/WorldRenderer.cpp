/*
 * Turns a world's cameras, sprites and canvases into draw lists and sends them to the drawer.
 * Screen cameras are gathered as steps of a RetainedScreen, whose plan decides how much is
 * redrawn; cameras with a target texture are drawn at once and read back into that texture. Both
 * ways share BuildCameraList, which fixes the paint order.
 */
#include "engine/render/WorldRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPasses.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace engine::render {

// The map owns these textures, so the SDL renderer must still exist here.
WorldRenderer::~WorldRenderer() {
  for (auto& [size, t] : _targets)
    if (t) SDL_DestroyTexture(t);
}

// One texture per size, shared by all cameras with targets of that size, so its old content may be
// another camera's picture. A failure is not stored, and the next call tries again.
SDL_Texture* WorldRenderer::TargetFor(int width, int height) {
  auto key = std::make_pair(width, height);
  auto it = _targets.find(key);
  if (it != _targets.end()) return it->second;
  SDL_Texture* t = SDL_CreateTexture(_drawer.Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log::Error(std::string("Renderer: cannot create a render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  _targets.emplace(key, t);
  return t;
}

// List order is paint order: backgrounds, sprites, passes, then the canvases of this camera. Adds
// to _triangles, which the callers reset first.
void WorldRenderer::BuildCameraList(World& world, const Camera& camera, Vec2 size, DrawList& list) {
  list.Clear();
  world.Service<CameraPasses>().backgrounds(camera, size, list);
  std::vector<SpriteRenderer*> sprites;
  // The & 31 keeps the shift within the mask's bits: layer 33 tests bit 1.
  for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
    if (s->IsActiveAndEnabled() && (camera.cullingMask & (1 << (s->gameObject()->Layer & 31))) != 0)
      sprites.push_back(s);
  // Stable, so sprites with equal sortingOrder keep the order in which they were found.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  for (SpriteRenderer* s : sprites) s->Emit(camera, list);
  world.Service<CameraPasses>().passes(camera, size, list);
  ui::Canvas::BuildDrawList(world, size, list, &camera);
  _triangles += list.TriangleCount();
}

void WorldRenderer::DrawCamera(World& world, const Camera& camera, Vec2 size, int targetHeight) {
  if (camera.clearColor) _drawer.Clear(camera.backgroundColor);
  BuildCameraList(world, camera, size, _list);
  _drawer.Draw(_list, targetHeight);
}

RetainedScreen::Plan WorldRenderer::DrawScreen(World& world, int width, int height) {
  World::Scope scope(world);
  // Reset here and in RenderCamera, so after a full frame the count covers the screen without the
  // target cameras.
  _triangles = 0;
  Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  std::vector<Camera*> cameras;
  // Cameras with a target texture are left to RenderTargetCameras.
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled() && !c->targetTexture) cameras.push_back(c);
  // Lower depth is drawn first, so higher depth ends up on top.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // The whole frame is built first, then compared with the last one.
  _screen.Begin(width, height);
  for (Camera* c : cameras) {
    RetainedScreen::Step& step = _screen.AddStep();
    step.clear = c->clearColor;
    step.clearColor = c->backgroundColor;
    BuildCameraList(world, *c, size, step.list);
  }
  // The last step holds the canvases built for no camera, above all the others. Without cameras
  // nothing else would clear the screen, so this step does it in black.
  RetainedScreen::Step& overlays = _screen.AddStep();
  if (cameras.empty()) {
    overlays.clear = true;
    overlays.clearColor = Color::Black();
  }
  ui::Canvas::BuildDrawList(world, size, overlays.list, nullptr);
  _triangles += overlays.list.TriangleCount();

  const RetainedScreen::Plan plan = _screen.Commit(_drawer);
  // Commit made the new frame the last one: its steps are the ones drawn now.
  const auto& steps = _screen.Steps();
  const size_t count = _screen.StepCount();
  for (size_t i = 0; i < count; ++i) {
    const RetainedScreen::Step& step = steps[i];
    // Full repaints everything. Region confines both clearing and drawing to the changed area and
    // relies on the target still holding the last frame elsewhere. Unchanged draws nothing but
    // still passes each list to KeepTextures.
    switch (plan.kind) {
      case RetainedScreen::Kind::Full:
        if (step.clear) _drawer.Clear(step.clearColor);
        _drawer.Draw(step.list, height);
        break;
      case RetainedScreen::Kind::Region:
        if (step.clear) _drawer.FillRegion(step.clearColor, plan.region);
        _drawer.DrawRegion(step.list, height, plan.region);
        break;
      case RetainedScreen::Kind::Unchanged:
        _drawer.KeepTextures(step.list);
        break;
    }
  }
  return plan;
}

// Draws into an SDL texture, then copies the result back into the camera's Texture in memory.
// False means no usable target or a failed SDL step.
bool WorldRenderer::RenderCamera(World& world, const Camera& camera) {
  Texture* target = camera.targetTexture.get();
  if (!target || target->Width() <= 0 || target->Height() <= 0) return false;
  World::Scope scope(world);
  SDL_Texture* sdlTarget = TargetFor(target->Width(), target->Height());
  if (!sdlTarget) return false;
  SDL_Renderer* r = _drawer.Renderer();
  // Put back at the end, so a caller's own render target survives this call.
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, sdlTarget) != 0) {
    Log::Error(std::string("Renderer: cannot bind a render target: ") + SDL_GetError());
    return false;
  }
  _triangles = 0;
  // A camera that does not clear draws over what the texture holds.
  if (!camera.clearColor) {
    // The shared SDL texture may hold another picture, so the camera's own pixels are uploaded
    // first. They are RGBA bytes and the target is ARGB8888, hence the conversion at four bytes
    // per pixel: a 64x32 target needs 8192 bytes.
    _staging.resize(static_cast<size_t>(target->Width()) * static_cast<size_t>(target->Height()) *
                    4);
    SdlDrawListRenderer::ToNative(target->Pixels().data(), target->Width(), target->Height(),
                                  _staging.data(), target->Width() * 4);
    SDL_UpdateTexture(sdlTarget, nullptr, _staging.data(), target->Width() * 4);
  }
  DrawCamera(world, camera,
             Vec2{static_cast<float>(target->Width()), static_cast<float>(target->Height())},
             target->Height());
  // Must come before the previous target is restored, since reading takes the pixels of the bound
  // one.
  bool ok = _drawer.ReadPixels(*target);
  SDL_SetRenderTarget(r, previous);
  return ok;
}

void WorldRenderer::RenderTargetCameras(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled() && c->targetTexture) cameras.push_back(c);
  // Depth order lets a camera show what one of lower depth has drawn in the same frame.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) RenderCamera(world, *c);
}

}  // namespace engine::render
