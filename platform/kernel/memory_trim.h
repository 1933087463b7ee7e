// Handing back memory an idle program holds but does not use: the pages of its program
// and libraries that start-up and dialogs touched, and freed heap. A dashboard left running
// for days needs a small part of its code each second; the rest only costs the desktop
// memory while it stays mapped.
#pragma once

namespace kernel {

// Drops this process's mappings of file pages that are exactly as in their file (no page
// of the mapping was ever written) and are not writable, so any of them comes back from
// the page cache, unchanged, when next used; then returns free heap memory.
void ReleaseUnusedPages();
// How many times ReleaseUnusedPages has been called.
long UnusedPagesReleaseCount();

}  // namespace kernel
