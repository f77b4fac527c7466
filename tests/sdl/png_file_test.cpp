// PNG files written within the call and by the writer's threads: the pixels come back
// as they went in, every picture handed over is in its file once the writer says so,
// and a picture that cannot be written is reported without holding up the others.

#include "platform/sdl/png_file.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <atomic>
#include <thread>

#include "platform/log.hpp"
#include "temp_folder.hpp"

namespace {

// A picture whose every pixel differs from its neighbours, with transparent and
// half-transparent parts, so that a lost row, channel or alpha shows.
Image pattern(int seed, int width = 37, int height = 23) {
    Image image("pattern", width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.at(x, y) = {
                static_cast<uint8_t>(x * 7 + seed), static_cast<uint8_t>(y * 11 + seed),
                static_cast<uint8_t>((x ^ y) + seed), static_cast<uint8_t>(x < 5 ? 0 : y * 10)};
        }
    }
    return image;
}

Image readPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) return {};
    Image image("read", w, h);
    std::copy(data, data + static_cast<size_t>(w) * h * 4,
              reinterpret_cast<uint8_t*>(image.pixels.data()));
    stbi_image_free(data);
    return image;
}

class PngFileTest : public ::testing::Test {
  protected:
    void SetUp() override { debuglog::setQuiet(true); }
    void TearDown() override { debuglog::setQuiet(false); }
    std::string path(int n) const { return folder_.file("picture_" + std::to_string(n) + ".png"); }
    std::string missing() const { return folder_.file("missing/x.png"); }

    TempFolder folder_;
};

TEST_F(PngFileTest, WritePngKeepsEveryPixelAndRefusesAnEmptyPicture) {
    ASSERT_TRUE(sdl::writePng(pattern(3), path(0)));
    const Image back = readPng(path(0));
    EXPECT_EQ(back.width, 37);
    EXPECT_EQ(back.height, 23);
    EXPECT_TRUE(back.pixels == pattern(3).pixels);
    EXPECT_FALSE(sdl::writePng(Image("empty", 0, 0), path(1)));
    EXPECT_FALSE(sdl::writePng(pattern(3), missing()));
}

// Without threads (the browser's case) and with several.
class PngWriterTest : public PngFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(PngWriterTest, EveryPictureIsInItsFileOnceTheWriterHasWaited) {
    sdl::PngWriter writer(GetParam(), 2);
    std::atomic<int> written = 0, failed = 0;
    constexpr int kPictures = 12;
    for (int n = 0; n < kPictures; ++n) {
        // Picture 5 goes to a folder that does not exist: reported, and the rest go on.
        const std::string target = n == 5 ? missing() : path(n);
        writer.write(pattern(n), target, [&](bool ok) { ++(ok ? written : failed); });
    }
    writer.wait();
    EXPECT_EQ(written, kPictures - 1);
    EXPECT_EQ(failed, 1);
    for (int n = 0; n < kPictures; ++n) {
        if (n == 5) continue;
        EXPECT_TRUE(readPng(path(n)).pixels == pattern(n).pixels) << "picture " << n;
    }
}

TEST_P(PngWriterTest, PicturesStillWaitingAreWrittenWhenTheWriterEnds) {
    {
        sdl::PngWriter writer(GetParam(), 8);
        for (int n = 0; n < 6; ++n) writer.write(pattern(n, 640, 480), path(n));
    }
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(readPng(path(n)).pixels == pattern(n, 640, 480).pixels) << n;
}

INSTANTIATE_TEST_SUITE_P(Workers, PngWriterTest, ::testing::Values(0, 3), [](const auto& param) {
    return param.param == 0 ? "WithinTheCall" : "ThreeThreads";
});

TEST_F(PngFileTest, AWriterWithThreadsWritesOffTheCallingThread) {
    sdl::PngWriter writer(1, 1);
    ASSERT_EQ(writer.workers(), 1u);
    std::thread::id writtenOn;
    writer.write(pattern(1), path(0), [&](bool) { writtenOn = std::this_thread::get_id(); });
    writer.wait();
    EXPECT_NE(writtenOn, std::thread::id{});
    EXPECT_NE(writtenOn, std::this_thread::get_id());
}

}  // namespace
