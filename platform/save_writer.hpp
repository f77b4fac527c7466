#pragma once
// Saving without waiting for the disk inside a frame. The caller encodes a
// file's new contents and hands the bytes over; a writer thread writes, flushes
// and renames them (storage::writeAtomically) while the game goes on.
//
// - Saves are applied in the order they were asked for; a newer save of a file
//   replaces an older one that is still waiting, in its place in the queue.
// - waitForSaves() returns once everything asked for so far is on disk. The
//   engine calls it after a pause and at quit, so that nothing asked for is lost
//   when the game goes away; the writer also finishes its queue when the process
//   ends normally.
// - A failed write is logged by storage as it always was.
//
// The backend chooses the mode at start-up: a backend without threads (the
// browser) and every headless use keep the synchronous mode, in which each save
// is written within the call that asks for it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace savewriter {

enum class Mode { Synchronous, Background };

// Switching to Synchronous first waits for the saves already queued.
void setMode(Mode mode);
Mode mode();

// Runs once the save it belongs to is over, with whether the file was written,
// on the thread that wrote it. It must touch nothing but files.
using AfterSave = std::function<void(bool written)>;

// Saves bytes as the file at path. `after` (optional) runs once this save, or a
// newer one of the same file that replaced it, is over.
void save(std::string path, std::vector<uint8_t> bytes, AfterSave after = {});

// Blocks until every save asked for so far is over.
void waitForSaves();

}  // namespace savewriter
