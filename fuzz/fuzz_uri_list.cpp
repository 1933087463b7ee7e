// What a drag source offers as text/uri-list: any bytes give only absolute local paths,
// none of which holds a NUL (a C string of it would name another file).
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/host/x11/uri_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string list(fuzz::Text(data, size));
  for (const char* host : {"desk", ""}) {
    for (const std::string& path : host::LocalFilesOf(list, host)) {
      FUZZ_EXPECT(!path.empty() && path.front() == '/');
      FUZZ_EXPECT(path.find('\0') == std::string::npos);
      FUZZ_EXPECT(path.size() <= list.size());
    }
  }
  return 0;
}
