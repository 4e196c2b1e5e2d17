/*
 * Runs coroutine tasks for behaviours against a clock passed in by the caller. start runs a task
 * up to its first wait, whose await_suspend notes in the promise when to go on; runDue resumes
 * those whose time or frame has come. A task is dropped when it finishes, or when its owner is
 * gone, being destroyed or inactive.
 */
#include "platform/core/task_scheduler.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"

namespace rw {
namespace {
double gNow = 0;
long long gFrame = 0;
}  // namespace

double TaskScheduler::clockNow() { return gNow; }
long long TaskScheduler::clockFrame() { return gFrame; }

void WaitSeconds::await_suspend(Task::Handle h) const noexcept {
  h.promise().wait = Task::promise_type::Wait::Seconds;
  h.promise().resumeAt = gNow + seconds;
}

void WaitFrame::await_suspend(Task::Handle h) const noexcept {
  h.promise().wait = Task::promise_type::Wait::Frame;
  h.promise().resumeFrame = gFrame + 1;
}

bool TaskScheduler::resume(Entry& e) {
  Behaviour* owner = e.owner.get();
  if (!owner || owner->gameObject().destroyPending() || !owner->gameObject().activeInHierarchy()) return false;
  Scene::guard(*owner, "timed task", [&] {
    e.task.handle().resume();
    // An exception in a task is stored in its promise and doesn't come out of resume(), so it is
    // rethrown here for guard to log.
    if (auto err = e.task.handle().promise().error) {
      e.task.handle().promise().error = nullptr;
      std::rethrow_exception(err);
    }
  });
  return !e.task.done();
}

void TaskScheduler::start(Behaviour& owner, Task task, double now, long long frame) {
  gNow = now;
  gFrame = frame;
  Entry e{Ref<Behaviour>(&owner), std::move(task)};
  if (resume(e)) starting_.push_back(std::move(e));
}

void TaskScheduler::runDue(double now, long long frame) {
  gNow = now;
  gFrame = frame;
  for (auto& e : starting_) tasks_.push_back(std::move(e));
  starting_.clear();
  std::vector<Entry> keep;
  keep.reserve(tasks_.size());
  // Index loop: a task may start another task while it runs (that one lands in starting_).
  for (size_t i = 0; i < tasks_.size(); ++i) {
    Entry& e = tasks_[i];
    Behaviour* owner = e.owner.get();
    if (!owner) continue;
    auto& p = e.task.handle().promise();
    // A one-second wait begun at 10.0 is due once now reaches 11.0; the tiny margin absorbs
    // rounding in the sum.
    bool due = p.wait == Task::promise_type::Wait::Seconds ? now + 1e-9 >= p.resumeAt : frame >= p.resumeFrame;
    if (!due) {
      if (owner->gameObject().activeInHierarchy() && !owner->gameObject().destroyPending()) keep.push_back(std::move(e));
      continue;
    }
    if (resume(e)) keep.push_back(std::move(e));
  }
  tasks_ = std::move(keep);
}

}  // namespace rw
