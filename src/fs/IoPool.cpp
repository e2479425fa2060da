#include "IoPool.h"

#include "platform/Cancellation.h"

#include <algorithm>
#include <pthread.h>
#include <system_error>
#include <thread>

namespace {

std::atomic_bool s_forked{false};

} // namespace

IoPool *IoPool::shared()
{
    // Never destroyed: its threads wait on it until the process ends.
    static auto *pool = new IoPool;
    return s_forked.load(std::memory_order_relaxed) ? nullptr : pool;
}

IoPool::IoPool()
{
    ::pthread_atfork(nullptr, nullptr, [] { s_forked.store(true, std::memory_order_relaxed); });
    // Fewer threads (or none) only make the owners of batches do more of the work themselves.
    for (int worker = 1; worker <= kThreads; ++worker) {
        try {
            std::thread([this, worker] { serve(worker); }).detach();
        } catch (const std::system_error &) {
            break;
        }
    }
}

void IoPool::serve(int worker)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        Batch *batch = nullptr;
        Work work;
        if (take(batch, work))
            run(*batch, work, worker, lock);
        else
            m_work.wait(lock);
    }
}

bool IoPool::take(Batch *&batch, Work &work)
{
    for (size_t i = 0; i < m_batches.size(); ++i) {
        Batch *candidate = m_batches[(m_next + i) % m_batches.size()];
        if (candidate->m_waiting.empty())
            continue;
        m_next = (m_next + i + 1) % m_batches.size();
        batch = candidate;
        // The oldest piece: in a walk, the folder nearest the root, with the most work below it.
        work = std::move(candidate->m_waiting.front());
        candidate->m_waiting.pop_front();
        return true;
    }
    return false;
}

void IoPool::run(Batch &batch, Work &work, int worker, std::unique_lock<std::mutex> &lock)
{
    ++batch.m_running;
    lock.unlock();
    {
        const CurrentTask::Adopt adopt(batch.m_task);
        work(worker);
        work = nullptr;
    }
    lock.lock();
    --batch.m_running;
    if (batch.m_running == 0 && batch.m_waiting.empty()) {
        m_batches.erase(std::find(m_batches.begin(), m_batches.end(), &batch));
        // The owner may return and destroy the batch once the lock is released: nothing touches it
        // after this.
        batch.m_changed.notify_all();
    }
}

IoPool::Batch::Batch() : m_task(CurrentTask::current()) {}

IoPool::Batch::~Batch()
{
    wait();
}

bool IoPool::Batch::post(Work work)
{
    IoPool *shared = IoPool::shared();
    if (!shared)
        return false;
    IoPool &pool = *shared;
    const std::lock_guard lock(pool.m_mutex);
    if (m_waiting.size() >= kMaxWaiting)
        return false;
    if (m_waiting.empty() && m_running == 0)
        pool.m_batches.push_back(this);
    m_waiting.push_back(std::move(work));
    pool.m_work.notify_one();
    m_changed.notify_one();
    return true;
}

void IoPool::Batch::wait()
{
    IoPool *shared = IoPool::shared();
    if (!shared)
        return; // nothing could be posted
    IoPool &pool = *shared;
    std::unique_lock lock(pool.m_mutex);
    for (;;) {
        if (!m_waiting.empty()) {
            // The newest piece: the owner goes depth first and leaves the big ones to the others.
            Work work = std::move(m_waiting.back());
            m_waiting.pop_back();
            pool.run(*this, work, 0, lock);
        } else if (m_running == 0) {
            return;
        } else {
            m_changed.wait(lock);
        }
    }
}
