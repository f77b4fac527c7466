#pragma once
// Operations scheduled by name after a delay of frame time. The engine advances
// the clock once per frame, after every Update, and runs each operation that has
// fallen due, on the main thread, earliest first (ties in scheduling order).
// An operation scheduled while others run waits at least until the next frame,
// so a zero delay means "next frame", never "again now".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Timers {
  public:
    // `owner` groups operations (a component, or null for engine-wide ones) so
    // they can be cancelled together when the owner goes away.
    void schedule(const void* owner, std::string name, float delay, std::function<void()> fn);
    void cancel(const void* owner, std::string_view name);
    void cancelAll(const void* owner);
    bool pending(const void* owner, std::string_view name) const;
    size_t size() const { return entries_.size(); }

    // Seconds of frame time since the engine started.
    double now() const { return now_; }
    // Moves the clock on by dt and runs what has fallen due.
    void advance(double dt);
    // Seconds of frame time until the earliest operation falls due (0 if one
    // already has), infinity with none waiting: a loop may sleep that long.
    double nextDueIn() const;

  private:
    struct Entry {
        const void* owner;
        std::string name;
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
