#pragma once

#include <atomic>
#include <memory>

// Cooperative cancellation of background tasks. A task owns a flag; while it runs, the flag is the
// thread's "current task" flag, so any helper deep in a scan can test it without being handed it.
class CancellationFlag
{
public:
    CancellationFlag() : m_flag(std::make_shared<std::atomic_bool>(false)) {}
    void cancel() const { m_flag->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_flag->load(std::memory_order_relaxed); }

private:
    friend class CurrentTask;
    std::shared_ptr<std::atomic_bool> m_flag;
};

class CurrentTask
{
public:
    // Makes `flag` the current task's flag on this thread for the lifetime of the scope.
    class Scope
    {
    public:
        explicit Scope(const CancellationFlag &flag);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        std::shared_ptr<std::atomic_bool> m_flag;
        const std::atomic_bool *m_previous;
    };

    // Lets a helper thread that works for a task see the task's flag: take `current()` on the task's
    // thread and adopt it on the helper for the helper's work. The task must outlive that work.
    class Adopt
    {
    public:
        explicit Adopt(const std::atomic_bool *flag) : m_previous(s_current) { s_current = flag; }
        ~Adopt() { s_current = m_previous; }
        Adopt(const Adopt &) = delete;
        Adopt &operator=(const Adopt &) = delete;

    private:
        const std::atomic_bool *m_previous;
    };

    // False outside any task.
    static bool isCancelled()
    {
        const std::atomic_bool *flag = s_current;
        return flag && flag->load(std::memory_order_relaxed);
    }
    // The current task's flag, for `Adopt`; null outside any task.
    static const std::atomic_bool *current() { return s_current; }

private:
    static thread_local const std::atomic_bool *s_current;
};
