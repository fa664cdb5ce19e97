/*
 * Renders cameras into textures on demand and copies a rectangle of the result into a new picture.
 * Both public entry points go through Render and then Read: TakeScreenShot with one camera and its
 * own target, RenderCombine with two cameras that draw in turn into one temporary target. Read
 * takes y upwards from the bottom, while the rows in memory run from the top, so it turns each row
 * index round.
 */
#include "ui/share/CameraRender.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/HeadlessRenderer.h"

namespace common::util {

namespace {

// Each player renders its share cameras with a software renderer of its own: the pictures
// come out the same with or without a window.
struct ShareRenderer {
  std::unique_ptr<engine::render::HeadlessRenderer> renderer;
};

}  // namespace

bool CameraRender::Render(engine::render::Camera& camera) {
  engine::World& world = camera.world();
  auto& slot = world.Service<ShareRenderer>();
  // Built on the first render in a world and kept in that world's slot, so later renders reuse it.
  if (!slot.renderer) slot.renderer = std::make_unique<engine::render::HeadlessRenderer>(1, 1);
  return slot.renderer->RenderCamera(world, camera);
}

engine::render::TexturePtr CameraRender::Read(const engine::render::Texture& source, int x, int y,
                                              int readWidth, int readHeight, int width, int height,
                                              TextureFormat format) {
  auto out = std::make_shared<engine::render::Texture>(std::max(1, width), std::max(1, height),
                                                       engine::Color::Black());
  // The copy is cut to the smallest of what is asked for, what the picture holds and what the
  // source has left; pixels it does not reach keep the black fill.
  const int w = std::min({readWidth, width, source.Width() - x});
  const int h = std::min({readHeight, height, source.Height() - y});
  // Row r from the bottom of the read rectangle lands on row r from the bottom of the picture.
  for (int r = 0; r < h; ++r) {
    // With a source 1920 high and y = 280, r = 0 reads row 1639 from the top.
    const int srcRow = source.Height() - 1 - (y + r);
    const int dstRow = out->Height() - 1 - r;
    // A rectangle starting right of the source makes w negative, which as a size_t would be a huge
    // count.
    if (srcRow < 0 || w <= 0) continue;
    const uint8_t* src =
        source.Pixels().data() + (static_cast<size_t>(srcRow) * source.Width() + x) * 4;
    uint8_t* dst = out->Pixels().data() + static_cast<size_t>(dstRow) * out->Width() * 4;
    std::copy(src, src + static_cast<size_t>(w) * 4, dst);
  }
  // Byte 3 of each pixel is its alpha.
  if (format == TextureFormat::RGB24)
    for (size_t i = 3; i < out->Pixels().size(); i += 4) out->Pixels()[i] = 255;
  out->Apply();
  return out;
}

engine::render::TexturePtr CameraRender::TakeScreenShot(engine::render::Camera* camera,
                                                        TextureFormat textureFormat, int width,
                                                        int height) {
  if (!camera || !camera->targetTexture) {
    engine::Log::Error("CameraRender: a camera with a target texture is needed");
    return nullptr;
  }
  Render(*camera);
  return Read(*camera->targetTexture, 0, 0, width, height, width, height, textureFormat);
}

engine::render::TexturePtr CameraRender::RenderCombine(engine::render::Camera* camA,
                                                       engine::render::Camera* camB,
                                                       TextureFormat textureFormat, int width,
                                                       int height) {
  if (!camA || !camB) return nullptr;
  auto target = std::make_shared<engine::render::Texture>(std::max(1, engine::Screen::width()),
                                                          std::max(1, engine::Screen::height()));
  // This reference keeps camA's own target alive while the shared one is in its place.
  engine::render::TexturePtr previousA = camA->targetTexture;
  camA->targetTexture = target;
  Render(*camA);
  camA->targetTexture = previousA;
  const bool clearB = camB->clearColor;
  camB->targetTexture = target;
  camB->clearColor = false;  // over what camA drew
  Render(*camB);
  camB->clearColor = clearB;
  const int m = std::min(width, height);
  // For 1080 x 1920, m is 1080 and destY is 840 / 3 = 280, so the band read is 1080 + 560 = 1640
  // rows, starting 280 above the bottom. With width >= height destY is 0.
  const int destY = (height - m) / 3;
  engine::Log::Info("destY:" + std::to_string(destY));
  auto out = Read(*target, 0, destY, m, m + 2 * destY, width, height, textureFormat);
  camB->targetTexture = nullptr;
  return out;
}

}  // namespace common::util
