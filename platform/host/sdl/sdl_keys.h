// SDL's keys and text in the personality's terms: virtual-key codes and single-byte text.
#pragma once

#include <string>

namespace host {

// The win::VK_* code of an SDL key, or 0 for keys the personality has no code for.
int VirtualKeyOf(int sdlKeycode);
// UTF-8 text as Latin-1 bytes (Windows-1252 is close enough for typed text); characters
// outside it are dropped.
std::string Latin1FromUtf8(const char* utf8);
// Single-byte text as UTF-8, for the desktop's properties.
std::string Utf8FromLatin1(const std::string& text);

}  // namespace host
