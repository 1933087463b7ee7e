// The Windows profile functions over the cached profile files.
#include "platform/kernel/kernel.h"
#include "platform/kernel/profile_batch.h"
#include "platform/kernel/profile_cache.h"
#include "platform/kernel/profile_rules.h"
#include "platform/kernel/time_locale.h"

namespace win {
namespace {

constexpr const char* kWinIni = "win.ini";

}  // namespace

// A clock setting that WIN.INI lacks has the value Setup would have written for the
// user's country: it stands in for the caller's default.
DWORD GetPrivateProfileInt(const char* section, const char* key, int def, const char* file) {
  if (section == nullptr || key == nullptr) return static_cast<DWORD>(def);
  const std::shared_ptr<const kernel::IniDocument> document =
      kernel::ProfileCache::Instance().Read(file);
  if (const auto local = kernel::WinIniLocaleDefault(file, section, key)) {
    def = static_cast<int>(kernel::ParseProfileInt(*local));
  }
  return kernel::ReadProfileInt(*document, section, key, def);
}

int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const char* file) {
  if (buffer == nullptr || size <= 0) return 0;
  const std::shared_ptr<const kernel::IniDocument> document =
      kernel::ProfileCache::Instance().Read(file);
  const auto local = kernel::WinIniLocaleDefault(file, section, key);
  return kernel::ReadProfileString(*document, section, key, local ? local->c_str() : def, buffer,
                                   size);
}

// One write is a batch of one: the same checks, edit and atomic replacement.
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* file) {
  if (section == nullptr) return (key == nullptr && value == nullptr) ? TRUE : FALSE;
  kernel::ProfileBatch batch(file == nullptr ? "" : file);
  if (!batch.Write(section, key, value)) return FALSE;
  return batch.Commit();
}

int GetProfileString(const char* section, const char* key, const char* def, char* buffer,
                     int size) {
  return GetPrivateProfileString(section, key, def, buffer, size, kWinIni);
}

BOOL WriteProfileString(const char* section, const char* key, const char* value) {
  return WritePrivateProfileString(section, key, value, kWinIni);
}

}  // namespace win
