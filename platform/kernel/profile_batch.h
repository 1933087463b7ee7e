// Several profile writes to one file that reach the disk together: they are collected,
// then applied in order to the file as it is at the commit and the file is replaced in one
// atomic step. The bytes are those the same writes would give one by one, but a process
// killed in between leaves the file as it was before them all or after them all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/ini_document.h"
#include "platform/kernel/profile_rules.h"
#include "platform/win_types.h"

namespace kernel {

class ProfileBatch {
 public:
  // `fileName` as the profile functions take it: a bare name lives in the Windows directory.
  explicit ProfileBatch(std::string fileName);

  // Collects a write with WritePrivateProfileString's arguments. A write that function
  // would refuse gives FALSE and refuses the whole batch; the all-null flush is accepted
  // and does nothing.
  win::BOOL Write(const char* section, const char* key, const char* value);

  // Reads by GetPrivateProfileInt's and GetPrivateProfileString's rules from the file as
  // the collected writes will leave it.
  win::DWORD ReadInt(const char* section, const char* key, int def) const;
  int ReadString(const char* section, const char* key, const char* def, char* buffer,
                 int size) const;

  // Writes everything collected in one replacement of the file and starts an empty batch.
  // FALSE, with the file as it was, when a write was refused or the file cannot be written.
  win::BOOL Commit();

  bool Refused() const { return refused_; }
  bool Empty() const { return writes_.empty(); }

 private:
  const IniDocument& Preview() const;

  std::string fileName_;
  std::vector<ProfileWrite> writes_;
  bool refused_ = false;
  // The file with the writes applied, made at the first read inside the batch.
  mutable std::optional<IniDocument> preview_;
};

}  // namespace kernel
