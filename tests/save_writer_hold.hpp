#pragma once
// Holds the save writer's thread inside the follow-up of a first save until
// released, so that the saves asked for meanwhile wait in its queue: what a
// slow disk does, on demand. Releasing it from another thread after a moment
// lets a test block in a call that must wait for the writer.

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>

#include "platform/save_writer.hpp"

class WriterHold {
  public:
    explicit WriterHold(const std::string& path) {
        savewriter::save(path, {0}, [released = released_](bool) { released.wait(); });
    }
    ~WriterHold() {
        if (releaser_.joinable()) releaser_.join();
        release();
    }
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;

    void release() {
        std::call_once(released_once_, [this] { release_.set_value(); });
    }
    // Releases the writer from another thread once `after` has passed.
    void releaseAfter(std::chrono::milliseconds after) {
        releaser_ = std::thread([this, after] {
            std::this_thread::sleep_for(after);
            release();
        });
    }

  private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    std::once_flag released_once_;
    std::thread releaser_;
};
