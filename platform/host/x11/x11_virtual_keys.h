// Keys of an X keyboard as Windows names them: virtual-key codes from the keysyms the
// user's layout gives a key, and typed text as the personality's single-byte strings.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// The virtual key of a key that the layout does not type a character with (Return, the
// arrows, F1, Shift, the keypad as Num Lock has it now: KP_7 is VK_NUMPAD7, KP_Home
// VK_HOME), or 0.
int ControlKeyVk(uint32_t keysym);

// The virtual key of a key that types characters, from what it types at its first two
// levels: a Latin letter or a digit at either level gives that letter or digit, as
// Windows names the keys of a French or German layout ('2' for the key of é and 2);
// else the punctuation of its first level (VK_OEM_*); else 0.
int CharacterKeyVk(uint32_t level1, uint32_t level2);

// The letter or digit of the key at this X key code on a US keyboard (evdev key codes),
// for a layout whose keys type no Latin letters at all, so that Alt+letter still reaches
// the access key; 0 for other keys.
int UsPositionVk(uint32_t keycode);

// UTF-8 text as Latin-1 bytes (Windows-1252 agrees for typed text); characters outside it
// are dropped, and so are control characters, which come as keys.
std::string TypedLatin1(const char* utf8);
// UTF-8 text as Latin-1 bytes, control characters (line ends, tabs) kept.
std::string Latin1FromUtf8(const std::string& utf8);

}  // namespace host
