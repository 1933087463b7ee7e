// WIN.INI's run line as a user may have written it: ticking and unticking "Load with
// Windows" edits it for any bytes.
#include <string>

#include "app/run_line.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view line = fuzz::Text(data, size);
  for (const char* program : {"/usr/bin/trelvio", "/home/u/My Apps/trelvio"}) {
    if (auto on = EditRunLine(line, program, true)) {
      (void)EditRunLine(*on, program, false);
    }
    (void)EditRunLine(line, program, false);
  }
  return 0;
}
