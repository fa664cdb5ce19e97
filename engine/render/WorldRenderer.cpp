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

WorldRenderer::~WorldRenderer() {
  for (auto& [size, t] : _targets)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* WorldRenderer::TargetFor(int width, int height) {
  auto key = std::make_pair(width, height);
  auto it = _targets.find(key);
  if (it != _targets.end()) return it->second;
  SDL_Texture* t = SDL_CreateTexture(_drawer.Renderer(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log::Error(std::string("Renderer: cannot create a render target: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  _targets.emplace(key, t);
  return t;
}

void WorldRenderer::DrawCamera(World& world, const Camera& camera, Vec2 size, int targetHeight) {
  if (camera.clearColor) _drawer.Clear(camera.backgroundColor);
  _list.Clear();
  world.Service<CameraPasses>().backgrounds(camera, size, _list);
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>())
    if (s->IsActiveAndEnabled() && (camera.cullingMask & (1 << (s->gameObject()->Layer & 31))) != 0)
      sprites.push_back(s);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpriteRenderer* a, const SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  for (SpriteRenderer* s : sprites) s->Emit(camera, _list);
  world.Service<CameraPasses>().passes(camera, size, _list);
  ui::Canvas::BuildDrawList(world, size, _list, &camera);
  _triangles += _list.TriangleCount();
  _drawer.Draw(_list, targetHeight);
}

void WorldRenderer::DrawScreen(World& world, int width, int height) {
  World::Scope scope(world);
  _triangles = 0;
  Vec2 size{static_cast<float>(width), static_cast<float>(height)};
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled() && !c->targetTexture) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) _drawer.Clear(Color::Black());
  for (Camera* c : cameras) DrawCamera(world, *c, size, height);
  _list.Clear();
  ui::Canvas::BuildDrawList(world, size, _list, nullptr);
  _triangles += _list.TriangleCount();
  _drawer.Draw(_list, height);
}

bool WorldRenderer::RenderCamera(World& world, const Camera& camera) {
  Texture* target = camera.targetTexture.get();
  if (!target || target->Width() <= 0 || target->Height() <= 0) return false;
  World::Scope scope(world);
  SDL_Texture* sdlTarget = TargetFor(target->Width(), target->Height());
  if (!sdlTarget) return false;
  SDL_Renderer* r = _drawer.Renderer();
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, sdlTarget) != 0) {
    Log::Error(std::string("Renderer: cannot bind a render target: ") + SDL_GetError());
    return false;
  }
  _triangles = 0;
  // A camera that does not clear draws over what the texture holds.
  if (!camera.clearColor)
    SDL_UpdateTexture(sdlTarget, nullptr, target->Pixels().data(), target->Width() * 4);
  DrawCamera(world, camera,
             Vec2{static_cast<float>(target->Width()), static_cast<float>(target->Height())},
             target->Height());
  bool ok = _drawer.ReadPixels(*target);
  SDL_SetRenderTarget(r, previous);
  return ok;
}

void WorldRenderer::RenderTargetCameras(World& world) {
  std::vector<Camera*> cameras;
  for (Camera* c : world.FindObjectsOfType<Camera>())
    if (c->IsActiveAndEnabled() && c->targetTexture) cameras.push_back(c);
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) RenderCamera(world, *c);
}

}  // namespace engine::render
