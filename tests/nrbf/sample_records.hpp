#pragma once
// Records with a distinct, non-default value in every field, so that a field
// lost, swapped or misread in either direction shows.

#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "profile/save_records.hpp"

std::vector<CMove> sampleMoves(size_t count);
PlayerDataV1 samplePlayerV1();
PlayerData samplePlayerV0();
PlayerSaveData sampleProgress();
// The progress record with each kind of date and with absent statistics.
std::vector<std::pair<const char*, PlayerSaveData>> progressShapes();

// The decoder of `Record`'s file.
template <class Record>
DecodeResult<Record> decodeAs(std::span<const uint8_t> bytes) {
    if constexpr (std::is_same_v<Record, PlayerDataV1>) return decodePlayerDataV1(bytes);
    if constexpr (std::is_same_v<Record, PlayerData>) return decodePlayerData(bytes);
    if constexpr (std::is_same_v<Record, PlayerSaveData>) return decodePlayerSaveData(bytes);
}

// The shapes of a player record worth a round trip each.
template <class Record>
std::vector<std::pair<const char*, Record>> playerShapes(Record base) {
    std::vector<std::pair<const char*, Record>> shapes{{"every field set", base}};
    Record r = base;
    r.opponentName.reset();
    shapes.emplace_back("no opponent yet", r);
    r = base;
    r.playerName.reset();
    shapes.emplace_back("no player name", r);
    r = base;
    r.prevGameMoveHist.clear();
    r.moveHistCount = 0;
    shapes.emplace_back("empty move history", r);
    r = base;
    r.prevGameMoveHist = sampleMoves(600);
    r.moveHistCount = 600;
    shapes.emplace_back("long move history", r);
    r = base;
    r.playerName = "Zo\xC3\xAB \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x8E\xB2";
    r.opponentName = "\xC3\x89lodie-\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0";
    shapes.emplace_back("non-ASCII names", r);
    r = base;
    r.playerName = "";
    r.themePrices.clear();
    r.recLevel = {0.5f, 0.25f};
    r.recLevelCount = 2;
    shapes.emplace_back("empty name and shorter arrays", r);
    return shapes;
}
