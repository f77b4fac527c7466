// Writes the seed corpora: valid files of every shape our encoder produces,
// player files into DIR/fuzz_player_file and progress files into DIR/fuzz_progress_file.

#include <filesystem>
#include <fstream>
#include <iostream>

#include "sample_records.hpp"

namespace fs = std::filesystem;

namespace {

void writeSeed(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

template <class Shapes>
void writeSeeds(const fs::path& dir, const std::string& prefix, const Shapes& shapes) {
    int n = 0;
    for (const auto& shape : shapes)
        writeSeed(dir, prefix + std::to_string(n++), encode(shape.second));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    auto v1 = playerShapes(samplePlayerV1());
    v1.erase(v1.begin() + 4);  // the 600-move history: large and adds no new structure
    writeSeeds(root / "fuzz_player_file", "v1-", v1);
    writeSeeds(root / "fuzz_player_file", "v0-", playerShapes(samplePlayerV0()));
    writeSeeds(root / "fuzz_progress_file", "progress-", progressShapes());
    // A record of the version before the statistics: the group left out whole.
    PlayerSaveData older = sampleProgress();
    for (auto* stats : {&older.TotalStats, &older.EasyStats, &older.MediumStats, &older.HardStats,
                        &older.ExpertStats})
        stats->reset();
    older.CurrentDifficulty.reset();
    writeSeed(root / "fuzz_progress_file", "progress-before-statistics", encode(older));
    return 0;
}
