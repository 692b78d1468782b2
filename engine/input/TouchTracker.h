#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/input/Touch.h"

namespace engine {

// Turns finger down, move and up reports (from SDL, the mouse standing in for a finger, or an
// input script) into the per-frame touches with their phases. A touch that ended or was
// canceled is still listed for the frame it happened in, then dropped. A tap shorter than a
// frame begins in its frame and ends in the next, so that whoever reads touches by frame (the
// interface's buttons) sees it land.
class TouchTracker {
 public:
  // Drops the touches that ended last frame; the rest become stationary with no delta.
  void BeginFrame();
  // `source` tells fingers apart (an SDL finger id, or any caller's own key).
  // False when that source already holds a finger down (a repeated down changes nothing).
  bool Down(std::int64_t source, Vector2 position);
  void Move(std::int64_t source, Vector2 position);
  void Up(std::int64_t source, Vector2 position, bool canceled = false);
  void CancelAll();

  std::span<const Touch> touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }

 private:
  Touch* Find(std::int64_t source);
  int FreeId() const;

  std::vector<Touch> _touches;
  std::vector<std::int64_t> _sources;  // parallel to _touches
  std::vector<bool> _liftNext;         // parallel: a tap that began and ended in one frame
};

}  // namespace engine
