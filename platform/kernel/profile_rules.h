// The rules the profile functions share between a single write and a batch: what a read
// gives from a parsed file, which writes are refused, how a write edits the text, and
// which writes reach the desktop's autostart entries.
#pragma once

#include <optional>
#include <string>

#include "platform/kernel/ini_document.h"
#include "platform/win_types.h"

namespace kernel {

// GetPrivateProfileInt and GetPrivateProfileString over an already parsed file.
win::DWORD ReadProfileInt(const IniDocument& document, const char* section, const char* key,
                          int def);
int ReadProfileString(const IniDocument& document, const char* section, const char* key,
                      const char* def, char* buffer, int size);

// One WritePrivateProfileString, checked and with its names trimmed: a null key removes
// the section, a null value the key.
struct ProfileWrite {
  std::string section;
  std::optional<std::string> key;
  std::optional<std::string> value;

  // Nothing when the write is refused: a line break anywhere, ']' in the section, '=' in
  // the key or a key that starts like a header or a comment would read back as something
  // else. A null section is refused too; the caller treats the all-null flush apart.
  static std::optional<ProfileWrite> Make(const char* section, const char* key,
                                          const char* value);
  // Edits the document; whether its text changed.
  bool ApplyTo(IniDocument& document) const;
};

// Whether a profile function's file name is WIN.INI: a bare name is found whatever its
// case, a path when it leads there.
bool NamesWinIni(const char* file);

// After a write to `file` has reached the disk: a change of WIN.INI's run line is mirrored
// into the autostart entries.
void MirrorIfRunLine(const char* file, const ProfileWrite& write);

}  // namespace kernel
