#include "platform/engine/timers.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace engine {
namespace {

// Frame times are floats summed into a double; this slack keeps a delay of
// exactly n frames from slipping to n + 1 through rounding.
constexpr double kSlack = 1e-6;

}  // namespace

void Timers::schedule(const void* owner, std::string name, float delay, std::function<void()> fn) {
    entries_.push_back(
        {owner, std::move(name), now_ + std::max(0.0f, delay), nextOrder_++, std::move(fn)});
}

void Timers::cancel(const void* owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.owner == owner && e.name == name) e.fn = nullptr;
}

void Timers::cancelAll(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.fn = nullptr;
}

bool Timers::pending(const void* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.fn && e.owner == owner && e.name == name; });
}

// Cancelled entries keep their place (with no operation) until this sweep, so a
// cancel from inside a running operation is safe.
void Timers::advance(double dt) {
    now_ += dt;
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    std::vector<std::pair<double, uint64_t>> due;  // (due time, scheduling order)
    for (const auto& e : entries_)
        if (e.due <= now_ + kSlack) due.emplace_back(e.due, e.order);
    if (due.empty()) return;
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const uint64_t order = entry.second;
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [order](const Entry& e) { return e.order == order; });
        if (it == entries_.end() || !it->fn) continue;
        std::function<void()> fn = std::move(it->fn);
        it->fn = nullptr;
        fn();
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
}

double Timers::nextDueIn() const {
    double earliest = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_)
        if (e.fn) earliest = std::min(earliest, e.due);
    return std::max(0.0, earliest - now_ - kSlack);
}

}  // namespace engine
