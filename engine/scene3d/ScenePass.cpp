/*
 * Projects a world's meshes and particles for one camera and adds the result to its draw list. The
 * first use of a world's pass connects it to the camera passes, which then call Draw. Draw has
 * Collect move everything into camera space, cull, light, clip and sort it, then either submits
 * the triangles directly or rasterises them into a picture kept for that camera. Camera space has
 * the eye at the origin and looks along +z, which the culling and the perspective division rely
 * on.
 */
#include "engine/scene3d/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraPasses.h"
#include "engine/render/DrawList.h"
#include "engine/scene3d/Light.h"
#include "engine/scene3d/MeshRenderer.h"
#include "engine/scene3d/ParticleBurst.h"

namespace engine::scene3d {

namespace {

glm::mat4 ToGlm(const Mat4& m) { return glm::make_mat4(m.m); }

// Planes of camera space a polygon is clipped to: inside where dot(n, p) + d >= 0.
struct Plane {
  glm::vec3 n;
  float d;
};

// Clips a convex polygon (camera space) to every plane; the result replaces `poly`.
void ClipPolygon(std::vector<glm::vec3>& poly, std::vector<glm::vec3>& scratch, const Plane* planes,
                 int planeCount) {
  // Each plane cuts what the one before left, and an emptied polygon ends the loop.
  for (int k = 0; k < planeCount && !poly.empty(); ++k) {
    const Plane& pl = planes[k];
    scratch.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const glm::vec3& a = poly[i];
      const glm::vec3& b = poly[(i + 1) % poly.size()];
      float da = glm::dot(pl.n, a) + pl.d, db = glm::dot(pl.n, b) + pl.d;
      if (da >= 0) scratch.push_back(a);
      // An edge that crosses the plane gains a point where the distance is 0: da = 1 and db = -3
      // cut it a quarter of the way from a to b. The signs differ here, so the divisor is not 0.
      if ((da >= 0) != (db >= 0)) scratch.push_back(a + (b - a) * (da / (da - db)));
    }
    poly.swap(scratch);
  }
}

struct Projection {
  float sx, sy, cx, cy;  // screen = (x / z * sx + cx, y / z * sy + cy)
  Vec2 operator()(const glm::vec3& v) const { return {v.x / v.z * sx + cx, v.y / v.z * sy + cy}; }
};

// The light on each channel is capped at 1: ambient 0.4 plus light 1 at facing 0.8 gives 1, not
// 1.2. Alpha passes through unlit.
Color Shade(const Material& m, const glm::vec3& normal, const glm::vec3& toLight, Color light,
            Color ambient) {
  if (!m.lit) return m.color;
  float facing = std::max(0.0f, glm::dot(glm::normalize(normal), toLight));
  auto ch = [&](float c, float l, float a) { return c * std::min(1.0f, a + l * facing); };
  return {ch(m.color.r, light.r, ambient.r), ch(m.color.g, light.g, ambient.g),
          ch(m.color.b, light.b, ambient.b), m.color.a};
}

}  // namespace

ScenePass& ScenePass::Of(World& world) {
  ScenePass& pass = world.Service<ScenePass>();
  // A null _world marks a pass not yet connected, so later calls do not connect it twice.
  if (!pass._world) {
    pass._world = &world;
    pass._pass = world.Service<render::CameraPasses>().passes.Connect(
        [&pass](const render::Camera& camera, Vec2 size, render::DrawList& list) {
          if (!camera.orthographic) pass.Draw(camera, size, list);
        });
  }
  return pass;
}

void ScenePass::Collect(const render::Camera& camera, Vec2 size, std::vector<ScreenTriangle>& out) {
  out.clear();
  if (!_world || size.x <= 0 || size.y <= 0) return;
  // The near plane stays above 0 because the projection and the raster both divide by z.
  const float nearZ = std::max(1e-4f, camera.nearClipPlane), farZ = camera.farClipPlane;
  if (farZ <= nearZ) return;
  const float ty = std::tan(camera.fieldOfView * kDeg2Rad / 2), tx = ty * size.x / size.y;
  // Written this way round, the test also rejects NaN.
  if (!(ty > 0)) return;
  // On a target 800 wide, x / z = tx lands at 400 + 400 = 800, the right edge.
  const Projection project{size.x / 2 / tx, size.y / 2 / ty, size.x / 2, size.y / 2};
  // Beyond the sides the triangles are only cut to a guard band, to keep pixels in range.
  const float g = 4;
  // Near and far come first so that the particles below can skip them. With g = 4, x on an 800
  // wide target stays within -1200 to 2000.
  const Plane planes[6] = {{{0, 0, 1}, -nearZ}, {{0, 0, -1}, farZ},   {{-1, 0, g * tx}, 0},
                           {{1, 0, g * tx}, 0}, {{0, -1, g * ty}, 0}, {{0, 1, g * ty}, 0}};
  const glm::mat4 view = ToGlm(camera.WorldToCameraMatrix());

  // Without an active light only the ambient colour counts, as black adds nothing.
  Color lightColor = Color::Black();
  glm::vec3 toLight{0, 0, -1};
  const Color ambient = _world->Service<Lighting>().ambient;
  for (Light* l : _world->FindObjectsOfType<Light>())
    if (l->IsActiveAndEnabled()) {
      Vec3 f = l->transform().Forward();
      // A w of 0 leaves out the camera's position, as a direction must only be turned. The sign
      // flips because shading needs the way towards the light.
      toLight = -glm::normalize(glm::vec3(view * glm::vec4(f.x, f.y, f.z, 0)));
      lightColor = l->color * Color(l->intensity, l->intensity, l->intensity, 1);
      // The first active light found is the one used.
      break;
    }

  auto visible = [&](const GameObject* o) {
    return (camera.cullingMask & (1 << (o->Layer & 31))) != 0;
  };
  std::vector<glm::vec3> viewVerts, poly, scratch;
  auto emit = [&](const std::vector<glm::vec3>& p, Color color) {
    if (p.size() < 3) return;
    Vec2 s0 = project(p[0]);
    // A clipped polygon is still convex, so a fan from its first point covers it: five points give
    // three triangles.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      ScreenTriangle t{
          {s0, project(p[i]), project(p[i + 1])}, {p[0].z, p[i].z, p[i + 1].z}, color, 0};
      t.depth = (t.z[0] + t.z[1] + t.z[2]) / 3;
      out.push_back(t);
    }
  };

  for (MeshRenderer* r : _world->FindObjectsOfType<MeshRenderer>()) {
    if (!r->IsActiveAndEnabled() || !r->mesh || !visible(r->gameObject())) continue;
    const Mesh& mesh = *r->mesh;
    const glm::mat4 mv = view * ToGlm(r->transform().LocalToWorld());
    viewVerts.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vec3& v = mesh.vertices[i];
      viewVerts[i] = glm::vec3(mv * glm::vec4(v.x, v.y, v.z, 1));
    }
    for (size_t s = 0; s < mesh.subMeshes.size(); ++s) {
      const Material* m = r->MaterialOf(s);
      if (!m || m->color.a <= 0) continue;
      const auto& idx = mesh.subMeshes[s];
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int ia = idx[i], ib = idx[i + 1], ic = idx[i + 2];
        // Triangles with an index outside the vertex list are skipped, which keeps the reads below
        // in bounds.
        if (std::max({ia, ib, ic}) >= static_cast<int>(viewVerts.size()) ||
            std::min({ia, ib, ic}) < 0)
          continue;
        const glm::vec3 &a = viewVerts[ia], &b = viewVerts[ib], &c = viewVerts[ic];
        glm::vec3 n = glm::cross(b - a, c - a);
        // This also drops faces of zero area, whose normal is zero and could not be normalised in
        // Shade.
        if (glm::dot(n, a) >= 0) continue;  // faces away (the eye is the origin)
        // Culling and shading use the whole face, so its clipped pieces share one colour.
        poly.assign({a, b, c});
        ClipPolygon(poly, scratch, planes, 6);
        emit(poly, Shade(*m, n, toLight, lightColor, ambient));
      }
    }
  }

  for (ParticleBurst* b : _world->FindObjectsOfType<ParticleBurst>()) {
    if (!b->IsActiveAndEnabled() || !visible(b->gameObject())) continue;
    for (const ParticleBurst::Quad& q : b->Quads()) {
      glm::vec3 c(view * glm::vec4(q.position.x, q.position.y, q.position.z, 1));
      // The square faces the camera at a single depth, so its centre decides near and far for all
      // of it.
      if (c.z < nearZ || c.z > farZ) continue;
      float h = q.size / 2;
      poly.assign({c + glm::vec3(-h, -h, 0), c + glm::vec3(-h, h, 0), c + glm::vec3(h, h, 0),
                   c + glm::vec3(h, -h, 0)});
      // Skips the first two planes, already tested above, and cuts only to the sides.
      ClipPolygon(poly, scratch, planes + 2, 4);
      emit(poly, q.color);
    }
  }

  // Far to near by mean depth. Stable sorting leaves equal depths in the order collected, meshes
  // before particles.
  std::stable_sort(out.begin(), out.end(), [](const ScreenTriangle& a, const ScreenTriangle& b) {
    return a.depth > b.depth;
  });
}

DepthRaster& ScenePass::RasterFor(const render::Camera& camera) {
  // Pictures of cameras that are gone are freed here. Each live camera has its own, so one
  // camera's drawing does not overwrite another's.
  std::erase_if(_targets, [](const auto& t) { return !t->camera; });
  for (auto& t : _targets)
    if (t->camera.Get() == &camera) return t->raster;
  // Held by pointer, so a raster stays in place when the vector grows.
  _targets.push_back(std::make_unique<Target>());
  _targets.back()->camera = &camera;
  return _targets.back()->raster;
}

void ScenePass::Draw(const render::Camera& camera, Vec2 size, render::DrawList& list) {
  Collect(camera, size, _triangles);
  // Counts triangles after clipping, so one mesh face can count several times.
  _lastTriangles = _triangles.size();
  if (_triangles.empty()) return;
  if (order == Order::Painter) {
    static const int idx[3] = {0, 1, 2};
    for (const ScreenTriangle& t : _triangles) {
      render::Vertex v[3] = {{t.p[0], {}, t.color}, {t.p[1], {}, t.color}, {t.p[2], {}, t.color}};
      list.AddTriangles(nullptr, v, 3, idx, 3);
    }
    return;
  }
  DepthRaster& raster = RasterFor(camera);
  const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
  raster.Begin(w, h);
  // Opaque faces near to far (fewer overdraws), then the translucent ones far to near.
  for (auto it = _triangles.rbegin(); it != _triangles.rend(); ++it)
    if (it->Opaque()) raster.Fill(*it);
  // Translucent triangles do not write depth, so they need the opaque depths in place first and
  // must blend from the back forwards.
  for (const ScreenTriangle& t : _triangles)
    if (!t.Opaque()) raster.Fill(t);
  raster.End();
  // The quad spans the unrounded size, even where the picture was rounded to whole pixels.
  const Vec2 corners[4] = {{0, 0}, {0, size.y}, {size.x, size.y}, {size.x, 0}};
  list.AddQuad(raster.Texture().get(), corners, Rect{0, 0, 1, 1}, Color::White());
}

}  // namespace engine::scene3d
