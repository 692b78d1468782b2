#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Image.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// Far stand-ins for round, upright things of which many copies stand about (trees): each mesh
// in each material is drawn once from eight sides of the world into a strip of small
// pictures, and its far copies are drawn as the picture of the side the eye is on, turned to
// face it: two triangles for a tree's fifty to ninety. The pictures are lit as the scene was
// when they were made (from each side, as the sun falls), and made again when its light
// changes.
class Impostors {
 public:
  static constexpr int kViews = 8;
  // The compass direction, in degrees from +z towards +x, the eye looks along in a view.
  static float ViewAzimuth(int view) { return float(view) * 360.0f / float(kViews); }
  // The view nearest to looking along `direction` (only its x and z count).
  static int ViewFrom(const Vector3& direction);
  // Half the width of the pictures: the mesh's reach from its centre, whichever way it turns.
  static float Radius(const Mesh& mesh);

  // What a picture was lit by: the sun's direction and colour, the sky's and the ground's.
  struct Light {
    Vector3 sunDirection, sun, ambient, ground;
    bool operator==(const Light&) const = default;
  };
  struct Picture {
    std::weak_ptr<const Mesh> mesh;
    std::weak_ptr<const Material> material;
    std::uint32_t version = 0;
    Light light;
    std::shared_ptr<Texture> texture;  // null until made
    std::int64_t lastUsed = 0;
  };

  // Whether a mesh is worth standing in for, and round, tall and upright enough for one picture
  // to do from every side, once placed by `model`.
  static bool Suits(const Mesh& mesh, const Matrix4x4& model);

  // The picture of a mesh in a material lit by `light`; null, and asked for, until made.
  std::shared_ptr<const Texture> Find(const std::shared_ptr<const Mesh>& mesh,
                                      const std::shared_ptr<const Material>& material,
                                      const Light& light, std::int64_t frame);
  // The pictures asked for since the last call, to be made by the renderer.
  std::vector<Picture*> TakeWanted();
  // Gives transparent texels the colour of their opaque neighbours, so that filtering and
  // mip-maps do not darken a picture's edges; marks the picture made.
  static void Finish(Picture& picture, Image image, const Light& light);
  // Drops the pictures of dead meshes and materials and of those not drawn for a while.
  void Sweep(std::int64_t frame);

 private:
  struct Key {
    const Mesh* mesh;
    const Material* material;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };

  std::unordered_map<Key, Picture, KeyHash> _pictures;
  std::vector<Picture*> _wanted;
};

}  // namespace engine
