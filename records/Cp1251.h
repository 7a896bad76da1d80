// Conversion between UTF-8 and the Windows-1251 code page used for champions' names.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to Windows-1251 bytes. Characters the code page lacks, and
// every invalid UTF-8 sequence, become one "?" each.
std::string Utf8ToCp1251(std::string_view utf8);

// Converts Windows-1251 bytes to UTF-8. The one byte the code page leaves
// undefined (0x98) becomes U+FFFD, the replacement character.
std::string Cp1251ToUtf8(std::string_view bytes);
