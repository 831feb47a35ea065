// Text crosses into Windows as UTF-16: designs and the portable code hold UTF-8, so the
// typographic quotes of the help pages survive whatever the ANSI code page is.
#pragma once

#include <string>
#include <string_view>

namespace orv::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace orv::win32
