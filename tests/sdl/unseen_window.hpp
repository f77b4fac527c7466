#pragma once
// What the tests of a real SDL window share: the window made unseen (the
// offscreen video driver, the software renderer, no sound device) with the game's
// files in a test folder, and the colour at the centre of what the window shows,
// read back through the screenshot key's path.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

#include "platform/engine/engine.hpp"
#include "platform/image.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"

namespace sdltest {

inline void useUnseenWindow(const TempFolder& folder) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    debuglog::setQuiet(true);
    storage::overrideFolder(folder.path());
}

// Runs one frame of the window with a screenshot asked for and reads its centre.
inline Rgba centreOfWindow(engine::Engine& engine, sdl::SdlApp& app, const TempFolder& folder) {
    engine.requestScreenshot("shot.png");
    EXPECT_TRUE(app.frame(1.0f / 60));
    app.waitForScreenshots();
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(folder.file("shot.png").c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        ADD_FAILURE() << "no screenshot was written";
        return {};
    }
    const unsigned char* p = data + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
    const Rgba centre{p[0], p[1], p[2], p[3]};
    stbi_image_free(data);
    return centre;
}

}  // namespace sdltest
