/*
 * Compares the driver in use with the two that show no window, and accepts one of them only if the
 * player's list names it exactly.
 */
#include "platform/sdl/display_check.hpp"

#include <array>

namespace sdl {
namespace {

bool listNames(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (list.substr(0, comma) == name) return true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

bool windowWouldBeInvisible(std::string_view current, std::string_view asked) {
    constexpr std::array<std::string_view, 2> windowless = {"offscreen", "dummy"};
    for (std::string_view driver : windowless)
        if (current == driver) return !listNames(asked, driver);
    // Having no driver at all counts as invisible, whatever was asked for.
    return current.empty();
}

}  // namespace sdl
