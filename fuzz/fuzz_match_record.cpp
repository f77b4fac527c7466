// The stored match's record, whatever its file holds: loading never crashes, a
// record loaded can be replayed and judged as the match does, and storing it
// gives a file that loads to the same record.
#include "fuzz/fuzz_data_folder.hpp"
#include "match/match_record.hpp"

namespace {

bool sameRecord(const MatchRecord& a, const MatchRecord& b) {
    return a.start == b.start && a.humanTeam == b.humanTeam && a.firstTeam == b.firstTeam &&
           a.turns == b.turns && a.startTicks == b.startTicks && a.playedSeconds == b.playedSeconds;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDataFolder folder;
    folder.holdOnly(MatchRecord::kFileName, std::span<const uint8_t>(data, size));
    const std::optional<MatchRecord> read = MatchRecord::load();
    if (!read) return 0;
    read->endPosition();
    read->drawReason();
    read->store();
    const std::optional<MatchRecord> again = MatchRecord::load();
    expect(again && sameRecord(*again, *read), "a stored record loads back the same");
    return 0;
}
