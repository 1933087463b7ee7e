// The characters of a text: UTF-8 when the bytes are valid UTF-8, else one Windows-1252
// character a byte, so file names from today's systems and texts of the old code page
// both come out right.
#pragma once

#include <string_view>
#include <vector>

namespace gdi {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Replaces `out` with the characters of the text, as above.
void DecodeText(std::string_view bytes, std::vector<char32_t>& out);

}  // namespace gdi
