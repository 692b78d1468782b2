#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Routine.h"

namespace engine {

class Log;

// Keeps the running routines of a world and resumes each when its wait is over, at the frame
// loop's points: after each physics step, after Update, and at the end of the frame.
class RoutineScheduler {
 public:
  enum class Phase { FixedStep, AfterUpdate, EndOfFrame };

  RoutineScheduler(const Time& time, Log& log) : _time(time), _log(log) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine until its first wait. Returns an empty handle if it ended right away.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  void Resume(Phase phase);

  std::size_t RunningCount() const;
  const Time& time() const { return _time; }

 private:
  friend struct Routine::promise_type;
  struct Entry {
    Routine::Handle handle;
    std::uint64_t id;
    Behaviour* owner;
    bool stopped;
  };

  // Adopts a routine awaited by another; returns false if it finished at once.
  bool StartChild(Routine::promise_type& parent, Routine::Handle child);
  bool Ready(const Routine::promise_type& p, Phase phase) const;
  void Step(Routine::Handle handle);
  void Finish(Routine::Handle handle);
  void ReportFailure(const Routine::promise_type& p);
  void MarkStopped(std::uint64_t id);
  Entry* Find(std::uint64_t id);
  void Compact();

  const Time& _time;
  Log& _log;
  std::vector<Entry> _entries;
  std::vector<Routine::Handle> _dead;  // kept from one compaction to the next
  std::uint64_t _nextId = 1;
  int _depth = 0;  // routines are being resumed: frames die only when nothing runs
  bool _dirty = false;
};

}  // namespace engine
