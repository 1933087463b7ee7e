// Dialog templates as the resource compiler reads them: any text either gives a template
// that can be emitted, or one SourceError naming the line.
#include <string>

#include "fuzz/fuzz_input.h"
#include "tools/rescomp/resource_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(fuzz::Text(data, size));
  try {
    const rescomp::DialogSource dialog = rescomp::ParseDialog("fuzz.dlg", text);
    (void)rescomp::EmitModule({}, {dialog});
  } catch (const rescomp::SourceError&) {
  }
  return 0;
}
