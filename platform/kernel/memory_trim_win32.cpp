// Handing back what an idle program holds on Windows: the working set is emptied (its
// pages stay in the standby list and come back at once when touched) and the heap trimmed.
#include "platform/kernel/memory_trim.h"

#include <malloc.h>

#include "platform/kernel/win32_api.h"

namespace kernel {

namespace {
long releases = 0;
}

void ReleaseUnusedPages() {
  ++releases;
  _heapmin();
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
}

long UnusedPagesReleaseCount() { return releases; }

}  // namespace kernel
