#include "engine/rendering/MeshLods.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// A mesh whose contents changed this recently is drawn as it is: one rebuilt every frame would
// otherwise be simplified every frame.
constexpr std::int64_t kSettleFrames = 60;
// Levels not drawn this long are dropped.
constexpr std::int64_t kUnusedFrames = 600;
// A level must save at least this share of the finer one's triangles to be worth its draw.
constexpr float kWorthwhile = 0.75f;

std::uint64_t Pack(std::uint64_t a, std::uint64_t b, std::uint64_t c) {
  constexpr std::uint64_t mask = (1u << 21) - 1;
  return ((a & mask) << 42) | ((b & mask) << 21) | (c & mask);
}

}  // namespace

Mesh MeshLods::Simplify(const Mesh& mesh, float cell) {
  Mesh out;
  if (mesh.vertices.empty() || cell <= 0) return out;
  const Vector3 origin = mesh.bounds().min();
  const auto cellOf = [&](const Vector3& p) {
    const auto index = [cell](float v) {
      return static_cast<std::uint64_t>(std::max(0.0f, std::floor(v / cell)));
    };
    return Pack(index(p.x - origin.x), index(p.y - origin.y), index(p.z - origin.z));
  };

  // Every vertex joins its cell's cluster, drawn at the mean of its members.
  std::unordered_map<std::uint64_t, std::uint32_t> clusterOfCell;
  std::vector<std::uint32_t> cluster(mesh.vertices.size());
  std::vector<Vector3> centre;
  std::vector<int> members;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const auto [it, added] =
        clusterOfCell.try_emplace(cellOf(mesh.vertices[i]), std::uint32_t(centre.size()));
    if (added) {
      centre.push_back(Vector3::zero());
      members.push_back(0);
    }
    cluster[i] = it->second;
    centre[it->second] += mesh.vertices[i];
    ++members[it->second];
  }
  for (std::size_t c = 0; c < centre.size(); ++c)
    centre[c] = centre[c] * (1.0f / float(members[c]));

  const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
  const bool hasUv = mesh.uv.size() == mesh.vertices.size();
  const bool hasColors = mesh.colors.size() == mesh.vertices.size();
  std::unordered_set<std::uint64_t> seen;
  for (std::size_t s = 0; s < mesh.subMeshCount(); ++s) {
    const Mesh::SubMesh sub = mesh.GetSubMesh(s);
    const auto first = static_cast<std::uint32_t>(out.triangles.size());
    seen.clear();
    for (std::uint32_t t = sub.first; t + 2 < sub.first + sub.count; t += 3) {
      std::uint32_t v[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
      std::uint32_t c[3] = {cluster[v[0]], cluster[v[1]], cluster[v[2]]};
      if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
      // One triangle per ordered triple: turned so the smallest comes first, the winding kept,
      // so a thin wall's two faces both survive.
      int low = c[1] < c[0] ? 1 : 0;
      if (c[2] < c[low]) low = 2;
      if (!seen.insert(Pack(c[low], c[(low + 1) % 3], c[(low + 2) % 3])).second) continue;
      const Vector3 a = centre[c[0]], b = centre[c[1]], d = centre[c[2]];
      Vector3 normal = Vector3::Cross(b - a, d - a);
      if (normal.sqrMagnitude() < 1e-12f) continue;
      if (hasNormals &&
          Vector3::Dot(normal, mesh.normals[v[0]] + mesh.normals[v[1]] + mesh.normals[v[2]]) <= 0)
        continue;
      normal = normal.normalized();
      const Vector3 corners[3] = {a, b, d};
      for (int k = 0; k < 3; ++k) {
        out.triangles.push_back(std::uint32_t(out.vertices.size()));
        out.vertices.push_back(corners[k]);
        out.normals.push_back(normal);
        if (hasUv) out.uv.push_back(mesh.uv[v[k]]);
        if (hasColors) out.colors.push_back(mesh.colors[v[k]]);
      }
    }
    if (!mesh.subMeshes.empty())
      out.subMeshes.push_back({first, std::uint32_t(out.triangles.size()) - first});
  }
  out.MarkChanged();
  return out;
}

const std::shared_ptr<const Mesh>& MeshLods::Level(const std::shared_ptr<const Mesh>& mesh,
                                                   int level, float cellAtLevel1,
                                                   std::int64_t frame) {
  if (level <= 0 || cellAtLevel1 <= 0) return mesh;
  level = std::min(level, kLevels - 1);
  Chain& chain = _chains[mesh.get()];
  chain.lastUsed = frame;
  if (chain.owner.lock() != mesh || chain.version != mesh->version()) {
    chain = Chain{};
    chain.owner = mesh;
    chain.version = mesh->version();
    chain.changedAt = frame;
    chain.lastUsed = frame;
  }
  if (frame - chain.changedAt < kSettleFrames) return mesh;
  if (chain.cell != cellAtLevel1) {
    for (int l = 0; l < kLevels; ++l) {
      chain.levels[l].reset();
      chain.built[l] = false;
    }
    chain.cell = cellAtLevel1;
  }
  // Each level is made from the mesh itself, so the errors do not add up level on level; one
  // that saves too little stays empty and the finer one is drawn in its place.
  const std::shared_ptr<const Mesh>* finer = &mesh;
  for (int l = 1; l <= level; ++l) {
    if (!chain.built[l]) {
      chain.built[l] = true;
      // Never coarser than a quarter of the mesh's thinnest side: far things get simpler, not
      // gone (a far soldier's limbs, a flagpole must not vanish).
      const Vector3 size = mesh->bounds().size();
      const float cell =
          std::min(cellAtLevel1 * float(1 << (l - 1)), 0.25f * std::min({size.x, size.y, size.z}));
      auto simpler = std::make_shared<Mesh>(Simplify(*mesh, cell));
      if (float(simpler->triangles.size()) <= kWorthwhile * float((*finer)->triangles.size()))
        chain.levels[l] = std::move(simpler);
    }
    if (chain.levels[l]) finer = &chain.levels[l];
  }
  return *finer;
}

void MeshLods::Sweep(std::int64_t frame) {
  std::erase_if(_chains, [frame](const auto& e) {
    return e.second.owner.expired() || frame - e.second.lastUsed > kUnusedFrames;
  });
}

}  // namespace engine
