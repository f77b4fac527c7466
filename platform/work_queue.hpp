#pragma once
// Jobs done off the calling thread, in the order they were queued, by worker
// threads of the queue's own: the save writer's one thread and the PNG writer's
// several share this. Each job is taken from the queue and done outside the lock,
// so the caller goes on queueing while one is done.
//
// - At most `backlog` jobs wait; push() blocks beyond that until a worker takes one.
// - push() may instead fold the new job into one still waiting (a newer save of
//   the same file replacing an older one in its place).
// - wait() returns once the queue is empty and no worker is busy.
// - stop() does what is still queued and then ends the workers; start() may be
//   called again afterwards. The destructor stops.
//
// start(), stop() and workers() belong to the thread that owns the queue; push()
// and wait() may be called from any thread.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

template <class Job>
class WorkQueue {
  public:
    using Work = std::function<void(Job&)>;

    explicit WorkQueue(Work work, size_t backlog = std::numeric_limits<size_t>::max())
        : work_(std::move(work)), backlog_(backlog > 0 ? backlog : 1) {}
    ~WorkQueue() { stop(); }
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Starts `count` more workers. Throws std::system_error when a thread cannot
    // be started; the workers started before it keep working.
    void start(int count) {
        for (int i = 0; i < count; ++i) workers_.emplace_back([this] { run(); });
    }

    size_t workers() const { return workers_.size(); }

    void push(Job job) {
        push(std::move(job), [](Job&, Job&) { return false; });
    }

    // `absorb(waiting, job)` is asked of each job still waiting, in order; the
    // first that returns true has taken the new job in, and nothing is queued.
    template <class Absorb>
    void push(Job job, Absorb&& absorb) {
        std::unique_lock lock(mutex_);
        for (Job& waiting : queue_)
            if (absorb(waiting, job)) return;
        room_.wait(lock, [this] { return queue_.size() < backlog_; });
        queue_.push_back(std::move(job));
        wake_.notify_one();
    }

    void wait() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
    }

    void stop() {
        if (workers_.empty()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& worker : workers_) worker.join();
        workers_.clear();
        std::lock_guard lock(mutex_);
        stopping_ = false;
    }

  private:
    // Each worker takes jobs until the queue must stop and is empty.
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
            room_.notify_all();
            lock.unlock();
            work_(job);
            lock.lock();
            --busy_;
            if (queue_.empty() && busy_ == 0) idle_.notify_all();
        }
    }

    Work work_;
    size_t backlog_;
    std::mutex mutex_;
    std::condition_variable wake_;  // a job was queued, or the workers must end
    std::condition_variable room_;  // a job was taken from the queue
    std::condition_variable idle_;  // the queue ran empty with no job being done
    std::deque<Job> queue_;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
