#pragma once

namespace engine {

// How a navigation mesh is baked: the agent it is made for and the voxel grid Recast works on.
// Every field goes into the cache key, so changing one rebuilds the mesh.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;     // metres kept clear of walls
  float agentHeight = 2.0f;     // clearance under ceilings
  float agentMaxClimb = 0.4f;   // highest step walked up
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;        // horizontal voxel size
  float cellHeight = 0.2f;      // vertical voxel size
  float tileSize = 64.0f;       // metres per square tile; tiles are baked in parallel
  float minRegionArea = 2.0f;   // square metres; smaller islands are dropped
};

}  // namespace engine
