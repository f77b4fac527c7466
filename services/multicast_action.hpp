#pragma once
// An action with many subscribers, run in the order they subscribed. Each
// subscriber is known by a key (usually its own address) so that it can leave
// again; a subscriber that leaves while the action runs is not called after it
// has left.

#include <functional>
#include <utility>
#include <vector>

class MulticastAction {
  public:
    void add(const void* key, std::function<void()> reaction) {
        subscribers_.push_back({key, std::move(reaction)});
    }
    // Removes every subscription made under `key`.
    void remove(const void* key) {
        std::erase_if(subscribers_, [key](const Subscriber& s) { return s.key == key; });
    }
    bool hasSubscribers() const { return !subscribers_.empty(); }
    size_t size() const { return subscribers_.size(); }

    void operator()() const {
        const std::vector<Subscriber> snapshot = subscribers_;
        for (const Subscriber& s : snapshot)
            if (subscribed(s.key) && s.reaction) s.reaction();
    }

  private:
    struct Subscriber {
        const void* key;
        std::function<void()> reaction;
    };
    bool subscribed(const void* key) const {
        for (const Subscriber& s : subscribers_)
            if (s.key == key) return true;
        return false;
    }
    std::vector<Subscriber> subscribers_;
};
