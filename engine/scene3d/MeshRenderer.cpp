/*
 * Picks materials for sub-meshes and assembles model parts as child nodes. Enabling a renderer is
 * what brings the world's 3D pass into being, and that pass then finds the renderers by itself.
 */
#include "engine/scene3d/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/scene3d/ScenePass.h"

namespace engine::scene3d {

const Material* MeshRenderer::MaterialOf(size_t subMesh) const {
  if (materials.empty()) return nullptr;
  // With two materials, sub-mesh 5 uses materials[1]. The entry itself may still be null.
  return materials[subMesh < materials.size() ? subMesh : materials.size() - 1].get();
}

MeshRenderer* MeshRenderer::CreatePart(GameObject* parent, std::string name, MeshPtr mesh,
                                       MaterialPtr material, Vec3 localPosition, Vec3 localEuler,
                                       Vec3 localScale) {
  GameObject* node = GameObject::Create(std::move(name), parent);
  node->transform().SetLocalPosition(localPosition);
  node->transform().SetLocalEulerAngles(localEuler);
  node->transform().SetLocalScale(localScale);
  // Camera culling goes by layer, so a part is seen with its parent.
  if (parent) node->Layer = parent->Layer;
  auto* r = node->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->SetMaterial(std::move(material));
  return r;
}

void MeshRenderer::OnEnable() { ScenePass::Of(world()); }

}  // namespace engine::scene3d
