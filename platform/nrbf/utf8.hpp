#pragma once
// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no
// cut-off sequences. Every string a .NET writer produces passes.

#include <string_view>

namespace nrbf {

bool isValidUtf8(std::string_view text);

}  // namespace nrbf
