#include "platform/sdl/png_file.hpp"

#include <cstdio>
#include <system_error>
#include <utility>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/log.hpp"

namespace sdl {

namespace {

// stb's lowest compression level (5) and the Paeth filter on every row: two thirds
// of the time of its defaults (level 8, the best of five filters tried on every
// row) for 2 % more bytes on the tour's frames. No filter at all would halve the
// time but cost 28 % more bytes. Set once, before the first picture of any thread.
void useQuickSettings() {
    static const bool set = [] {
        stbi_write_png_compression_level = 5;
        stbi_write_force_png_filter = 4;
        return true;
    }();
    (void)set;
}

void append(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Threads where the platform has them; the browser build without pthreads has
// none, and there a writer writes within the call.
constexpr bool kThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    false;
#else
    true;
#endif

}  // namespace

std::vector<uint8_t> encodePng(const Image& image) {
    std::vector<uint8_t> bytes;
    if (image.width <= 0 || image.height <= 0) return bytes;
    useQuickSettings();
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4) == 0) {
        bytes.clear();
    }
    return bytes;
}

bool writePng(const Image& image, const std::string& path) {
    const std::vector<uint8_t> bytes = encodePng(image);
    if (bytes.empty() || !writeFile(path, bytes)) {
        debuglog::line("png: cannot write " + path);
        return false;
    }
    return true;
}

PngWriter::PngWriter(int workers, size_t backlog) : queue_(writeNow, backlog) {
    if (!kThreads) return;
    try {
        queue_.start(workers);
    } catch (const std::system_error& e) {
        debuglog::line(std::string("png: ") + std::to_string(queue_.workers()) +
                       " writer threads (" + e.what() + ")");
    }
}

void PngWriter::write(Image image, std::string path, Done done) {
    Job job{std::move(image), std::move(path), std::move(done)};
    if (queue_.workers() == 0) {
        writeNow(job);
        return;
    }
    queue_.push(std::move(job));
}

void PngWriter::writeNow(Job& job) {
    const bool written = writePng(job.image, job.path);
    if (job.done) job.done(written);
}

}  // namespace sdl
