// On Windows a change notification holds its folder open, so the user could no longer
// delete or rename the folder of a profile while the program runs. No folder is watched:
// every read checks the disk, as when a system has no watches left.
#include "platform/kernel/folder_watch.h"

namespace kernel {

FolderWatch::FolderWatch() = default;

FolderWatch::~FolderWatch() = default;

bool FolderWatch::Add(const std::string& folder) { return false; }

uint64_t FolderWatch::Generation() { return ++generation_; }

int FolderWatch::WaitDescriptor() const { return -1; }

void FolderWatch::Slept(bool) {}

}  // namespace kernel
