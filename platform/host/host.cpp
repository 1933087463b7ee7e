#include "platform/host/host.h"

#include <cstdio>
#include <cstdlib>

namespace host {

namespace {
Host* installed = nullptr;
}

Host& Current() {
  if (!installed) {
    // Every caller runs after the loader (or a test) installed a host; reaching here is a
    // programming error that would otherwise be a null dereference.
    std::fprintf(stderr, "trelvio: no host installed\n");
    std::abort();
  }
  return *installed;
}

void Install(Host* host) { installed = host; }

}  // namespace host
