#pragma once
// Timed tasks: resumable sequences written as C++20 coroutines.
//
//   Task stopsound() { co_await waitSeconds(1); destroy(gameObject()); }
//
// `waitSeconds` counts scaled time, so it stands still while the time scale is 0;
// `nextFrame` resumes in the following frame. A task ends with its owner.
#include <coroutine>
#include <exception>
#include <utility>

namespace rw {

class Task {
 public:
  struct promise_type {
    enum class Wait { None, Seconds, Frame } wait = Wait::None;
    double resumeAt = 0;      // scaled time
    long long resumeFrame = 0;
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { destroy(); handle_ = std::exchange(o.handle_, {}); }
    return *this;
  }
  ~Task() { destroy(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

 private:
  void destroy() { if (handle_) handle_.destroy(); handle_ = {}; }
  Handle handle_;
};

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

}  // namespace rw
