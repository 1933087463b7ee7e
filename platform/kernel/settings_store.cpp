/*
 * Keeps program settings behind two stores with the same reads and writes: one backed by a profile
 * file, one held in memory with a log of its accesses. The file store passes each call to the
 * profile functions until a batch is opened; from then on reads and writes go to the batch, so a
 * read sees values not yet on disk. The outermost commit writes them together. Both stores keep a
 * revision number that moves on when settings may have changed.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_batch.h"
#include "platform/kernel/profile_cache.h"

namespace {

std::string Folded(const char* name) {
  return kernel::FoldProfileName(name == nullptr ? "" : name);
}

// Cuts as a profile read into a buffer of that size would, leaving room for the NUL: size 5 turns
// "abcdefg" into "abcd".
std::string Cut(std::string_view text, int bufferSize) {
  if (bufferSize <= 0) return "";
  return std::string(text.substr(0, static_cast<size_t>(bufferSize - 1)));
}

std::string Text(const char* s) { return s == nullptr ? "" : s; }

}  // namespace

ProfileSettingsStore::ProfileSettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

// A batch still open here was never committed: its writes are dropped, not half-written.
ProfileSettingsStore::~ProfileSettingsStore() = default;

int ProfileSettingsStore::ReadInt(const char* section, const char* key, int def) {
  if (batch_) return static_cast<int>(batch_->ReadInt(section, key, def));
  return static_cast<int>(win::GetPrivateProfileInt(section, key, def, fileName_.c_str()));
}

std::string ProfileSettingsStore::ReadString(const char* section, const char* key,
                                             const char* def, int bufferSize) {
  // Must come before the vector: a negative size cast to size_t would ask for a huge buffer.
  if (bufferSize <= 0) return "";
  std::vector<char> buffer(static_cast<size_t>(bufferSize));
  const int n = batch_ ? batch_->ReadString(section, key, def, buffer.data(), bufferSize)
                       : win::GetPrivateProfileString(section, key, def, buffer.data(),
                                                      bufferSize, fileName_.c_str());
  // The length is the count returned, not the first NUL, so a list of names with NULs between them
  // stays whole.
  return std::string(buffer.data(), static_cast<size_t>(std::max(n, 0)));
}

void ProfileSettingsStore::WriteString(const char* section, const char* key,
                                       const char* value) {
  if (batch_) {
    // A refused write is not reported here; it shows in the result of CommitBatch.
    batch_->Write(section, key, value);
  } else {
    win::WritePrivateProfileString(section, key, value, fileName_.c_str());
  }
}

void ProfileSettingsStore::BeginBatch() {
  // Batches nest: only the outermost call makes one, and inner calls just deepen the count.
  if (batchDepth_++ == 0) batch_ = std::make_unique<kernel::ProfileBatch>(fileName_);
}

bool ProfileSettingsStore::CommitBatch() {
  if (batchDepth_ == 0) return true;
  // An inner commit writes nothing yet; it only tells whether a write has been refused so far.
  if (--batchDepth_ > 0) return !batch_->Refused();
  // Moving the batch out leaves batch_ null, so later reads and writes go to the file again
  // whether or not the commit succeeds.
  const std::unique_ptr<kernel::ProfileBatch> batch = std::move(batch_);
  return batch->Commit() == win::TRUE;
}

uint64_t ProfileSettingsStore::Revision() {
  // Reads within a batch see its unwritten values: anything may have changed.
  if (batch_) return ++revision_;
  std::shared_ptr<const kernel::IniDocument> now =
      kernel::ProfileCache::Instance().Read(fileName_.c_str());
  // The cache hands out the same document while the file is unchanged, so comparing pointers is
  // enough. Holding the old one in seen_ keeps its address from being reused by a new document.
  if (now != seen_) {
    seen_ = std::move(now);
    ++revision_;
  }
  return revision_;
}

int MemorySettingsStore::ReadInt(const char* section, const char* key, int def) {
  // Logged before the lookup, so reads that fall back to the default are recorded too.
  reads_.push_back(Access{Text(section), Text(key), "", false});
  if (!Has(Text(section), Text(key))) return def;
  return static_cast<int>(
      kernel::ParseProfileInt(kernel::NormalizeProfileValue(Value(Text(section), Text(key)))));
}

std::string MemorySettingsStore::ReadString(const char* section, const char* key,
                                            const char* def, int bufferSize) {
  reads_.push_back(Access{Text(section), Text(key), "", false});
  if (!Has(Text(section), Text(key))) {
    return Cut(kernel::TrimTrailingBlanks(def == nullptr ? "" : def), bufferSize);
  }
  const std::string value = Value(Text(section), Text(key));
  return Cut(kernel::NormalizeProfileValue(value), bufferSize);
}

void MemorySettingsStore::WriteString(const char* section, const char* key, const char* value) {
  if (section == nullptr) return;
  const bool removed = key == nullptr || value == nullptr;
  // Counts even when the value is the same or there was nothing to remove.
  ++revision_;
  writes_.push_back(Access{Text(section), Text(key), Text(value), removed});
  if (key == nullptr) {
    sections_.erase(Folded(section));
  } else if (value == nullptr) {
    auto it = sections_.find(Folded(section));
    if (it != sections_.end()) it->second.erase(Folded(key));
  } else {
    sections_[Folded(section)][Folded(key)] = value;
  }
}

// Stores a value without logging it as a write, though the revision still moves on.
void MemorySettingsStore::Set(const std::string& section, const std::string& key,
                              const std::string& value) {
  ++revision_;
  sections_[Folded(section.c_str())][Folded(key.c_str())] = value;
}

// Tells a stored empty value from a missing one, which Value gives alike as "".
bool MemorySettingsStore::Has(const std::string& section, const std::string& key) const {
  auto it = sections_.find(Folded(section.c_str()));
  return it != sections_.end() && it->second.count(Folded(key.c_str())) != 0;
}

std::string MemorySettingsStore::Value(const std::string& section, const std::string& key) const {
  auto it = sections_.find(Folded(section.c_str()));
  if (it == sections_.end()) return "";
  auto found = it->second.find(Folded(key.c_str()));
  return found == it->second.end() ? "" : found->second;
}

void MemorySettingsStore::ClearLog() {
  writes_.clear();
  reads_.clear();
}
