#pragma once
// The tables of texts built into the game, one per file in content/texts/
// (content/CMakeLists.txt embeds every file there is).

#include <string_view>
#include <vector>

namespace texts {

struct EmbeddedTable {
    std::string_view code;    // the file's name: "en", "pt-BR" ...
    std::string_view source;  // the file's contents, UTF-8
};

const std::vector<EmbeddedTable>& embeddedTables();

}  // namespace texts
