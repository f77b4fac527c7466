#include "platform/save_writer.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace savewriter {
namespace {

struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    std::vector<AfterSave> after;
};

void write(const Job& job) {
    const bool written = storage::writeAtomically(job.path, job.bytes);
    for (const AfterSave& after : job.after) after(written);
}

// The queue and the thread that empties it. The thread starts with the first
// save of the background mode and ends, its queue written, when the mode goes
// back to synchronous or the process ends.
class Writer {
public:
    ~Writer() { stopThread(); }

    void setMode(Mode mode) {
        if (mode == Mode::Synchronous) stopThread();
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }

    Mode mode() {
        std::lock_guard lock(mutex_);
        return mode_;
    }

    void save(Job job) {
        std::unique_lock lock(mutex_);
        if (mode_ == Mode::Background && startThread()) {
            enqueue(std::move(job));
            return;
        }
        lock.unlock();
        write(job);
    }

    void waitForSaves() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
    }

private:
    // A newer save of a file that is still waiting takes the older one's place;
    // the older one's follow-ups run after the newer bytes are written.
    void enqueue(Job job) {
        for (Job& waiting : queue_) {
            if (waiting.path != job.path) continue;
            waiting.bytes = std::move(job.bytes);
            for (AfterSave& after : job.after) waiting.after.push_back(std::move(after));
            return;
        }
        queue_.push_back(std::move(job));
        wake_.notify_one();
    }

    // Called with the lock held. A platform that cannot start a thread saves
    // synchronously from then on.
    bool startThread() {
        if (thread_.joinable()) return true;
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error& e) {
            debuglog::line(std::string("saves: no writer thread (") + e.what() + "); saving within the frame");
            mode_ = Mode::Synchronous;
            return false;
        }
    }

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
            lock.unlock();
            write(job);
            lock.lock();
            writing_ = false;
            if (queue_.empty()) idle_.notify_all();
        }
    }

    void stopThread() {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) return;
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        std::lock_guard lock(mutex_);
        thread_ = {};
        stopping_ = false;
    }

    std::mutex mutex_;
    std::condition_variable wake_;  // a save was queued, or the thread must end
    std::condition_variable idle_;  // the queue ran empty
    std::deque<Job> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    Mode mode_ = Mode::Synchronous;
    std::thread thread_;
};

Writer& writer() {
    static Writer w;
    return w;
}

}  // namespace

void setMode(Mode mode) { writer().setMode(mode); }

Mode mode() { return writer().mode(); }

void save(std::string path, std::vector<uint8_t> bytes, AfterSave after) {
    Job job{std::move(path), std::move(bytes), {}};
    if (after) job.after.push_back(std::move(after));
    writer().save(std::move(job));
}

void waitForSaves() { writer().waitForSaves(); }

}  // namespace savewriter
