#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Mesh.h"

namespace engine::scene3d {

// Draws a mesh with the node's pose in the 3D pass of every perspective camera whose culling
// mask holds the node's layer. Sub-mesh i uses materials[i] (the last one when fewer).
class MeshRenderer : public Behaviour {
 public:
  MeshPtr mesh;
  std::vector<MaterialPtr> materials;

  // The material of sub-mesh i, or none.
  const Material* MaterialOf(size_t subMesh) const;
  void SetMaterial(MaterialPtr material) { materials = {std::move(material)}; }

  // A named child node that draws `mesh`: how models are put together in code.
  static MeshRenderer* CreatePart(GameObject* parent, std::string name, MeshPtr mesh,
                                  MaterialPtr material, Vec3 localPosition = {},
                                  Vec3 localEuler = {}, Vec3 localScale = Vec3::One());

 protected:
  void OnEnable() override;
};

}  // namespace engine::scene3d
