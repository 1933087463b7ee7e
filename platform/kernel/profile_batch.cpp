/*
 * Queues profile writes in memory and applies them to the file in one edit. Reads see the file
 * with the queued writes laid over it. Commit empties the batch whatever the outcome, and a single
 * refused write makes it fail before the file is edited.
 */
#include "platform/kernel/profile_batch.h"

#include <utility>

#include "platform/kernel/profile_cache.h"

namespace kernel {

ProfileBatch::ProfileBatch(std::string fileName) : fileName_(std::move(fileName)) {}

win::BOOL ProfileBatch::Write(const char* section, const char* key, const char* value) {
  if (section == nullptr && key == nullptr && value == nullptr) return win::TRUE;
  std::optional<ProfileWrite> write = ProfileWrite::Make(section, key, value);
  if (!write) {
    refused_ = true;
    return win::FALSE;
  }
  if (preview_) write->ApplyTo(*preview_);
  writes_.push_back(std::move(*write));
  return win::TRUE;
}

const IniDocument& ProfileBatch::Preview() const {
  // Built on the first read and then kept current by Write, so the file is not read again until
  // Commit drops this copy.
  if (!preview_) {
    preview_ = *ProfileCache::Instance().Read(fileName_.c_str());
    for (const ProfileWrite& write : writes_) write.ApplyTo(*preview_);
  }
  return *preview_;
}

win::DWORD ProfileBatch::ReadInt(const char* section, const char* key, int def) const {
  return ReadProfileInt(Preview(), section, key, def);
}

int ProfileBatch::ReadString(const char* section, const char* key, const char* def,
                             char* buffer, int size) const {
  return ReadProfileString(Preview(), section, key, def, buffer, size);
}

win::BOOL ProfileBatch::Commit() {
  std::vector<ProfileWrite> writes = std::move(writes_);
  const bool refused = refused_;
  writes_.clear();
  refused_ = false;
  preview_.reset();
  if (refused) return win::FALSE;
  if (writes.empty()) return win::TRUE;
  const bool ok = ProfileCache::Instance().Edit(fileName_.c_str(), [&](IniDocument& document) {
    bool changed = false;
    // ApplyTo stands left of the || so that it runs for every write; the other way round, the
    // first change would skip the rest.
    for (const ProfileWrite& write : writes) changed = write.ApplyTo(document) || changed;
    return changed;
  });
  if (!ok) return win::FALSE;
  for (const ProfileWrite& write : writes) MirrorIfRunLine(fileName_.c_str(), write);
  return win::TRUE;
}

}  // namespace kernel
