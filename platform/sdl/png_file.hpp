#pragma once
// Pictures as PNG files. Encoding a full-screen frame takes tens of
// milliseconds, several frames' worth, so the screenshot key and the tour hand
// their pictures to a PngWriter, which encodes and writes them on threads of its
// own while the game goes on.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/work_queue.hpp"

namespace sdl {

// The picture as the bytes of a PNG file (RGBA); empty for a picture without
// pixels.
std::vector<uint8_t> encodePng(const Image& image);

// Writes the picture as a PNG file within the call; false (with a log line) if
// the file cannot be made.
bool writePng(const Image& image, const std::string& path);

// Encodes and writes pictures on worker threads. Each file is complete once its
// `done` has run; files are written in no particular order when there is more
// than one worker. A platform that cannot start threads (the browser without
// them) gets a writer that writes within the call, so callers need no second
// path.
class PngWriter {
  public:
    using Done = std::function<void(bool written)>;

    // `workers` threads; at most `backlog` pictures wait for one, and write()
    // waits for room beyond that, so a fast producer does not pile up frames
    // (a 1080 x 1920 frame is 8 MB).
    PngWriter(int workers, size_t backlog);
    // Writes every picture still waiting.
    ~PngWriter() = default;
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Takes the picture; `done` (optional) runs once the file is written or has
    // failed, on the thread that wrote it, so it must be safe to call from there.
    void write(Image image, std::string path, Done done = {});
    // Blocks until every picture handed over so far is written.
    void wait() { queue_.wait(); }
    // The number of threads writing; 0 when write() writes within the call.
    size_t workers() const { return queue_.workers(); }

  private:
    struct Job {
        Image image;
        std::string path;
        Done done;
    };

    static void writeNow(Job& job);

    WorkQueue<Job> queue_;
};

}  // namespace sdl
