#pragma once
// Runs the timed tasks of behaviours: each frame, after the every-frame calls, the tasks whose
// wait is over resume. A task ends when it returns, when its owner is destroyed, or when the
// owner's object is switched off.
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/task.hpp"

namespace rw {

class Behaviour;

class TaskScheduler {
 public:
  // Runs the task at once up to its first wait.
  void start(Behaviour& owner, Task task, double now, long long frame);
  void runDue(double now, long long frame);
  size_t count() const { return tasks_.size(); }
  void clear() { tasks_.clear(); }

  // The clock the awaiters read while a task runs.
  static double clockNow();
  static long long clockFrame();

 private:
  struct Entry {
    Ref<Behaviour> owner;
    Task task;
  };
  bool resume(Entry& entry);  // false when the entry is finished
  std::vector<Entry> tasks_;
  std::vector<Entry> starting_;
};

}  // namespace rw
