// GetFileTitle: the name of a file without the folders before it.
#include <cstring>

#include "platform/shell/shell.h"

namespace win {

// 0 on success; when the title does not fit in `size` bytes (terminator included), the
// size it needs, and the buffer is left alone.
int GetFileTitle(const char* path, char* buffer, WORD size) {
  if (!path) path = "";
  const char* title = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\') title = p + 1;
  size_t needed = std::strlen(title) + 1;
  if (!buffer || needed > size) return static_cast<int>(needed);
  std::memcpy(buffer, title, needed);
  return 0;
}

}  // namespace win
