/*
 * Checks mesh and material data: the built-in primitives are valid and wound outwards, and asset
 * files with wrong contents fail with an error that names the file and the problem.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>

#include "engine/core/LoadError.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/RenderingModule.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(Mesh, PrimitivesAreWellFormedAndFaceOutwards) {
  for (auto type : {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                    PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad}) {
    const Mesh mesh = Mesh::CreatePrimitive(type);
    EXPECT_NO_THROW(mesh.Validate());
    ASSERT_FALSE(mesh.triangles.empty());
    // Clockwise seen from the front: the winding's normal agrees with the vertex normals.
    for (std::size_t i = 0; i < mesh.triangles.size(); i += 3) {
      const auto a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
      const Vector3 face =
          Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
      // Only the sign matters, so neither the cross product nor the sum of the three normals is
      // normalised. A triangle of no area gives a zero product and passes.
      EXPECT_GE(Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0)
          << "primitive " << int(type) << " triangle " << i / 3;
    }
  }
}

TEST(MeshAndMaterialAssets, BadFilesNameTheFile) {
  TestWorld w;
  InstallRendering(*w, {});
  auto write = [&](const char* path, const char* text) {
    std::ofstream(w.assets.path() / path) << text;
  };
  // Two vertices allow only the indices 0 and 1, so 2 is the first one out of range.
  write("bad.mesh.json", R"({"vertices": [[0,0,0],[1,0,0]], "triangles": [0, 1, 2]})");
  write("prim.mesh.json", R"({"primitive": "teapot"})");
  write("notex.material.json", R"({"texture": "missing.png"})");
  // Nothing writes absent.mesh.json, so its case covers a file that does not exist.
  const std::pair<std::string, std::string> cases[] = {
      {"bad.mesh.json", "out of range"},
      {"prim.mesh.json", "unknown primitive 'teapot'"},
      {"notex.material.json", "missing.png"},
      {"absent.mesh.json", "absent.mesh.json"},
  };
  for (const auto& [path, expected] : cases) {
    try {
      if (path.find("material") != std::string::npos)
        w->assets().Load<Material>(path);
      else
        w->assets().Load<Mesh>(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
      // The name up to its first dot must appear as well: for "notex" the error has to name the
      // material that asked for missing.png, not just the texture.
      EXPECT_NE(std::string(e.what()).find(path.substr(0, path.find('.'))), std::string::npos)
          << e.what();
    }
  }
}
