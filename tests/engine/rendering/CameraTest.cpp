#include <gtest/gtest.h>

#include "engine/core/LoadError.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/RenderingModule.h"
#include "support/TestWorld.h"

#include <fstream>

using namespace engine;

namespace {

struct ViewCase {
  const char* name;
  bool orthographic;
  Vector4 rect;
  Vector3 position;
  Vector3 euler;
};

}  // namespace

TEST(Camera, ScreenPointsAndRaysRoundTrip) {
  TestWorld w;
  RenderingOptions options;
  options.width = 640;
  options.height = 360;
  InstallRendering(*w, options);
  const ViewCase cases[] = {
      {"perspective", false, {0, 0, 1, 1}, {0, 2, -10}, {10, 20, 0}},
      {"orthographic from above", true, {0, 0, 1, 1}, {5, 50, 5}, {90, 0, 0}},
      {"perspective in a corner viewport",
       false,
       {0.5f, 0.25f, 0.5f, 0.5f},
       {1, 1, 1},
       {0, 200, 0}},
  };
  // Points in the camera's own space, all in front of it, so that every one makes the trip.
  const Vector3 offsets[] = {{0, 0, 5}, {1.5f, 1, 4}, {-2, 0.5f, 8}, {3, -1, 12}};
  for (const auto& c : cases) {
    GameObject& object = w->CreateGameObject(c.name);
    object.transform().SetPosition(c.position);
    object.transform().SetEulerAngles(c.euler);
    auto& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    camera.rect = c.rect;
    EXPECT_EQ(camera.pixelWidth(), static_cast<int>(640 * c.rect.z)) << c.name;
    for (const Vector3& offset : offsets) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << offset.x << " " << offset.y << " "
                                      << offset.z << " in front");
      const Vector3 p = object.transform().TransformPoint(offset);
      const Vector3 screen = camera.WorldToScreenPoint(p);
      EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "the depth is the distance along the view";
      const Vector3 back = camera.ScreenToWorldPoint(screen);
      EXPECT_LT(Vector3::Distance(back, p), 1e-3f);
      // The ray through the point's pixel passes through the point.
      const Ray ray = camera.ScreenPointToRay(screen);
      const Vector3 toPoint = p - ray.origin();
      const float along = Vector3::Dot(toPoint, ray.direction());
      EXPECT_GT(along, 0);
      EXPECT_LT(Vector3::Distance(ray.GetPoint(along), p), 1e-3f);
    }
    // Straight ahead is the middle of the camera's own viewport.
    const Vector3 ahead = camera.WorldToScreenPoint(object.transform().TransformPoint({0, 0, 5}));
    EXPECT_NEAR(ahead.x, 640 * (c.rect.x + c.rect.z / 2), 1e-2f) << c.name;
    EXPECT_NEAR(ahead.y, 360 * (c.rect.y + c.rect.w / 2), 1e-2f) << c.name;
  }
  // A point straight ahead lands in the middle of the viewport, at its distance.
  GameObject& object = w->CreateGameObject("Plain");
  auto& camera = object.AddComponent<Camera>();
  const Vector3 centre = camera.WorldToScreenPoint({0, 0, 7});
  EXPECT_NEAR(centre.x, 320, 1e-3f);
  EXPECT_NEAR(centre.y, 180, 1e-3f);
  EXPECT_NEAR(centre.z, 7, 1e-4f);
}

TEST(Camera, MainCameraIsTheEnabledOneTaggedSo) {
  TestWorld w;
  Renderer& renderer = InstallRendering(*w, {});
  EXPECT_FALSE(renderer.drawing());
  GameObject& other = w->CreateGameObject("Other");
  other.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(*w), nullptr);
  GameObject& main = w->CreateGameObject("Main");
  main.SetTag("MainCamera");
  auto& camera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(*w), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::main(*w), nullptr);
}

TEST(Assets, BadMeshesAndMaterialsNameTheFile) {
  TestWorld w;
  InstallRendering(*w, {});
  auto write = [&](const char* path, const char* text) {
    std::ofstream(w.assets.path() / path) << text;
  };
  write("bad.mesh.json", R"({"vertices": [[0,0,0],[1,0,0]], "triangles": [0, 1, 2]})");
  write("prim.mesh.json", R"({"primitive": "teapot"})");
  write("notex.material.json", R"({"texture": "missing.png"})");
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
      EXPECT_NE(std::string(e.what()).find(path.substr(0, path.find('.'))), std::string::npos)
          << e.what();
    }
  }
}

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
      EXPECT_GE(Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0)
          << "primitive " << int(type) << " triangle " << i / 3;
    }
  }
}

TEST(MeshRenderer, InstanceMaterialsLeaveTheSharedOneAlone) {
  TestWorld w;
  InstallRendering(*w, {});
  auto shared = std::make_shared<Material>();
  shared->SetColor(Color::white());
  auto& a = w->CreateGameObject("A").AddComponent<MeshRenderer>();
  auto& b = w->CreateGameObject("B").AddComponent<MeshRenderer>();
  a.SetSharedMaterial(shared);
  b.SetSharedMaterial(shared);

  a.material().SetColor("_MainColor", Color::red());
  EXPECT_NE(a.DrawnMaterial(0), shared.get());
  EXPECT_TRUE(a.DrawnMaterial(0)->color() == Color::red());
  EXPECT_EQ(b.DrawnMaterial(0), shared.get());
  EXPECT_TRUE(shared->color() == Color::white());
  EXPECT_EQ(&a.material(), &a.material()) << "one instance per slot, made once";

  // Swapping the shared material drops the instance; slots past the end use the last one.
  auto other = std::make_shared<Material>();
  a.SetSharedMaterial(other);
  EXPECT_EQ(a.DrawnMaterial(0), other.get());
  EXPECT_EQ(a.DrawnMaterial(3), other.get());
}
