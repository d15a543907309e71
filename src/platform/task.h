// Timed sequences: a component method written as a coroutine that waits
// game seconds or single frames between its steps.
//
//   eng::Task Blink() {
//     co_await eng::WaitSeconds{2};
//     hint->SetActive(false);
//     co_await eng::NextFrame{};
//   }
//   StartCoroutine(Blink());
//
// A sequence waits while the time scale is 0 and ends with its component.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct TaskWait {
  enum class Kind { None, Seconds, RealSeconds, Frame, Until } kind = Kind::None;
  double seconds = 0;  // as given; the scheduler turns it into a due time
  std::function<bool()> until;
};

class Task {
 public:
  struct promise_type {
    TaskWait wait;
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
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) noexcept { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many seconds of game time.
struct WaitSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const { return {{TaskWait::Kind::Seconds, seconds, {}}}; }
};
// Waits this many seconds of real time (ignores the time scale).
struct WaitRealSeconds {
  double seconds;
  detail::WaitAwaiter operator co_await() const {
    return {{TaskWait::Kind::RealSeconds, seconds, {}}};
  }
};
// Resumes in the next frame.
struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return {{TaskWait::Kind::Frame, 0, {}}}; }
};
// Resumes in the first frame in which `condition` holds.
struct WaitUntil {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const {
    return {{TaskWait::Kind::Until, 0, condition}};
  }
};

}  // namespace eng
