#include "platform/save_writer.hpp"

#include <mutex>
#include <system_error>
#include <utility>

#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "platform/work_queue.hpp"

namespace savewriter {
namespace {

struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
    std::vector<AfterSave> after;
};

void write(Job& job) {
    const bool written = storage::writeAtomically(job.path, job.bytes);
    for (const AfterSave& after : job.after) after(written);
}

// A newer save of a file that is still waiting takes the older one's place;
// the older one's follow-ups run after the newer bytes are written.
bool absorbNewerSave(Job& waiting, Job& job) {
    if (waiting.path != job.path) return false;
    waiting.bytes = std::move(job.bytes);
    for (AfterSave& after : job.after) waiting.after.push_back(std::move(after));
    return true;
}

// The queue and the thread that empties it. The thread starts with the first
// save of the background mode and ends, its queue written, when the mode goes
// back to synchronous or the process ends.
class Writer {
  public:
    void setMode(Mode mode) {
        if (mode == Mode::Synchronous) queue_.stop();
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
            queue_.push(std::move(job), absorbNewerSave);
            return;
        }
        lock.unlock();
        write(job);
    }

    void waitForSaves() { queue_.wait(); }

  private:
    // Called with the lock held. A platform that cannot start a thread saves
    // synchronously from then on.
    bool startThread() {
        if (queue_.workers() > 0) return true;
        try {
            queue_.start(1);
            return true;
        } catch (const std::system_error& e) {
            debuglog::line(std::string("saves: no writer thread (") + e.what() +
                           "); saving within the frame");
            mode_ = Mode::Synchronous;
            return false;
        }
    }

    std::mutex mutex_;  // guards the mode
    Mode mode_ = Mode::Synchronous;
    WorkQueue<Job> queue_{write};
};

Writer& writer() {
    static Writer w;
    return w;
}

}  // namespace

void setMode(Mode mode) {
    writer().setMode(mode);
}

Mode mode() {
    return writer().mode();
}

void save(std::string path, std::vector<uint8_t> bytes, AfterSave after) {
    Job job{std::move(path), std::move(bytes), {}};
    if (after) job.after.push_back(std::move(after));
    writer().save(std::move(job));
}

void waitForSaves() {
    writer().waitForSaves();
}

}  // namespace savewriter
