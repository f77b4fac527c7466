#pragma once
// The debug log: plain text lines to standard error and, once the storage folder
// is known, to a log file there as well.

#include <string>
#include <string_view>

namespace debuglog {

void line(std::string_view text);
// Also append every later line to this file; an empty path stops the file copy.
void setFile(const std::string& path);
// Tests silence standard error without losing the file copy.
void setQuiet(bool quiet);

}  // namespace debuglog
