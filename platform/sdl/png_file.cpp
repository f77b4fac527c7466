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

PngWriter::PngWriter(int workers, size_t backlog) : backlog_(backlog > 0 ? backlog : 1) {
    if (!kThreads) return;
    try {
        for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { run(); });
    } catch (const std::system_error& e) {
        debuglog::line(std::string("png: ") + std::to_string(workers_.size()) + " writer threads (" + e.what() + ")");
    }
}

PngWriter::~PngWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void PngWriter::write(Image image, std::string path, Done done) {
    Job job{std::move(image), std::move(path), std::move(done)};
    if (workers_.empty()) {
        writeNow(job);
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < backlog_; });
    queue_.push_back(std::move(job));
    wake_.notify_one();
}

void PngWriter::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

void PngWriter::writeNow(const Job& job) {
    const bool written = writePng(job.image, job.path);
    if (job.done) job.done(written);
}

// Each worker takes pictures until the writer ends and the queue is empty.
void PngWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        ++writing_;
        changed_.notify_all();
        lock.unlock();
        writeNow(job);
        lock.lock();
        --writing_;
        changed_.notify_all();
    }
}

}  // namespace sdl
