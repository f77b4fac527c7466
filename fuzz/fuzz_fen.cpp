// FEN as the command line and a PDN file's FEN tag give it: text that does not
// read is refused with a one-line message, and a position that reads is sound and
// writes to FEN that reads back to it.
#include <string_view>

#include "fuzz/fen_round_trip.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FenPosition read;
    try {
        read = parseFen(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const NotationError& e) {
        expect(isOneLine(e.what()), "a FEN error is one line");
        return 0;
    }
    checkFenRoundTrip(read);
    return 0;
}
