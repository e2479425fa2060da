#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// A few threads shared by every file-system walk and read of the process, so that several metadata
// reads are waiting on the disk at once: they are sized for the disk's latency, not for the cores.
// Six scans running at once share them instead of bringing threads of their own.
//
// Work is handed over in batches. The thread that owns a batch works along with the pool's threads
// until every piece is done, so a batch always ends even while the pool is busy with others. Each
// piece runs with the owner's current task adopted (its cancellation is seen) and gets a worker
// number: 0 on the owner, 1...kThreads on the pool's threads, so a piece may keep per-worker state
// without locks.
class IoPool
{
public:
    static constexpr int kThreads = 12;
    static constexpr int kWorkers = kThreads + 1;
    // Pieces a batch holds waiting; posting more is refused, and the poster does the work itself.
    static constexpr size_t kMaxWaiting = 64;

    using Work = std::function<void(int worker)>;

    class Batch
    {
    public:
        Batch();
        ~Batch(); // waits
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

        // Queues a piece; false when the batch already holds kMaxWaiting waiting ones. May be
        // called from any piece of the batch.
        bool post(Work work);
        // Works along until every piece posted, and every piece those post, is done.
        void wait();

    private:
        friend class IoPool;
        std::deque<Work> m_waiting;
        int m_running = 0;
        const std::atomic_bool *m_task;
        std::condition_variable m_changed;
    };

private:
    IoPool();
    static IoPool &shared();
    void serve(int worker);
    // Under m_mutex: the next piece of any batch, taking batches in turn.
    bool take(Batch *&batch, Work &work);
    void run(Batch &batch, Work &work, int worker, std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::condition_variable m_work;
    std::vector<Batch *> m_batches; // with waiting pieces or running ones
    size_t m_next = 0;
};
