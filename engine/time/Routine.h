#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

/// What a suspended routine waits for before it is resumed.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, Until, Child };
    Kind kind = Kind::NextFrame;
    double seconds = 0;            ///< for the timed kinds, as asked
    double resumeAt = -1;          ///< set by the runner when the wait begins
    std::int64_t armedFrame = -1;  ///< frame in which the wait began
    std::function<bool()> condition;
    std::shared_ptr<Routine> child;

    static RoutineWait Of(Kind kind, double seconds = 0, std::function<bool()> condition = {},
                          std::shared_ptr<Routine> child = {}) {
        RoutineWait wait;
        wait.kind = kind;
        wait.seconds = seconds;
        wait.condition = std::move(condition);
        wait.child = std::move(child);
        return wait;
    }
};

/// A timed routine: a C++20 coroutine that co_awaits the waits below. Start it on a component
/// (Component::StartRoutine); it lives no longer than that component stays enabled.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // no exception may cross a component boundary
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Coroutine() const { return handle_; }

    /// Awaiting a routine inside another runs it as a child; the parent resumes when it ends.
    struct ChildAwaiter {
        std::shared_ptr<Routine> child;
        bool await_ready() const noexcept { return !child || child->Done(); }
        void await_suspend(Handle parent) const {
            parent.promise().wait = RoutineWait::Of(RoutineWait::Kind::Child, 0, {}, child);
        }
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{std::make_shared<Routine>(std::move(*this))}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Resume on the next frame.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Of(RoutineWait::Kind::NextFrame)}; }
/// Resume once `seconds` of scaled game time have passed.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {RoutineWait::Of(RoutineWait::Kind::GameSeconds, seconds)};
}
/// Resume once `seconds` of real (unscaled) time have passed.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {RoutineWait::Of(RoutineWait::Kind::RealSeconds, seconds)};
}
/// Resume at the end of this frame, after every update.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {RoutineWait::Of(RoutineWait::Kind::EndOfFrame)}; }
/// Resume in the first frame (from the next one on) in which `condition` holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {RoutineWait::Of(RoutineWait::Kind::Until, 0, std::move(condition))};
}

/// Refers to a started routine; reads as finished once it ended or was stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t Id() const { return id_; }
    bool IsNone() const { return id_ == 0; }

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
