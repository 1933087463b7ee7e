/*
 * Serves settings from one profile file, by way of the win:: profile functions or, while a batch
 * is open, through the batch object. batch_ is the switch: non-null from the outermost BeginBatch
 * to its matching CommitBatch. Revision compares the cache's parsed document with the last one it
 * saw.
 */
#include "platform/kernel/settings_store.h"

#include <algorithm>
#include <vector>

#include "platform/kernel/ini_document.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_batch.h"
#include "platform/kernel/profile_cache.h"

ProfileSettingsStore::ProfileSettingsStore(std::string fileName) : fileName_(std::move(fileName)) {}

// A batch still open here was never committed: its writes are dropped, not half-written.
ProfileSettingsStore::~ProfileSettingsStore() = default;

int ProfileSettingsStore::ReadInt(const char* section, const char* key, int def) {
  if (batch_) return static_cast<int>(batch_->ReadInt(section, key, def));
  return static_cast<int>(win::GetPrivateProfileInt(section, key, def, fileName_.c_str()));
}

std::string ProfileSettingsStore::ReadString(const char* section, const char* key,
                                             const char* def, int bufferSize) {
  // A negative size would become huge in the cast below.
  if (bufferSize <= 0) return "";
  std::vector<char> buffer(static_cast<size_t>(bufferSize));
  const int n = batch_ ? batch_->ReadString(section, key, def, buffer.data(), bufferSize)
                       : win::GetPrivateProfileString(section, key, def, buffer.data(),
                                                      bufferSize, fileName_.c_str());
  return std::string(buffer.data(), static_cast<size_t>(std::max(n, 0)));
}

void ProfileSettingsStore::WriteString(const char* section, const char* key,
                                       const char* value) {
  if (batch_) {
    batch_->Write(section, key, value);
  } else {
    win::WritePrivateProfileString(section, key, value, fileName_.c_str());
  }
}

void ProfileSettingsStore::BeginBatch() {
  // Only the step from 0 to 1 creates a batch; nested calls share it.
  if (batchDepth_++ == 0) batch_ = std::make_unique<kernel::ProfileBatch>(fileName_);
}

bool ProfileSettingsStore::CommitBatch() {
  if (batchDepth_ == 0) return true;
  // An inner commit writes nothing and only tells whether a write was refused so far.
  if (--batchDepth_ > 0) return !batch_->Refused();
  // Moved out first, so batch_ is null again whatever Commit returns.
  const std::unique_ptr<kernel::ProfileBatch> batch = std::move(batch_);
  return batch->Commit() == win::TRUE;
}

uint64_t ProfileSettingsStore::Revision() {
  // Reads within a batch see its unwritten values: anything may have changed.
  if (batch_) return ++revision_;
  std::shared_ptr<const kernel::IniDocument> now =
      kernel::ProfileCache::Instance().Read(fileName_.c_str());
  // Compares pointers, not text; holding seen_ keeps the old document's address from being reused.
  if (now != seen_) {
    seen_ = std::move(now);
    ++revision_;
  }
  return revision_;
}
