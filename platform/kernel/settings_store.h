// The three operations through which the program keeps its settings: an integer read with
// a default, a string read with a default and a buffer size, and a string write. The
// program's implementation works on a profile file; tests put one of their own in its place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kernel {
class IniDocument;
class ProfileBatch;
}

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The value read as a profile integer (sign, digits, wrapping at 32 bits), or `def`
  // when the key is missing.
  virtual int ReadInt(const char* section, const char* key, int def) = 0;
  // The value, or `def` when missing, cut to bufferSize - 1 characters (the size counts
  // the terminator, so 4 gives at most 3).
  virtual std::string ReadString(const char* section, const char* key, const char* def,
                                 int bufferSize) = 0;
  // Stores the value; a null value removes the key, a null key the section.
  virtual void WriteString(const char* section, const char* key, const char* value) = 0;

  // Writes between these two reach the file together, in one step that a crash cannot
  // split; reads in between see them. Batches nest: the outermost commit writes. The
  // commit gives false when nothing was written (a refused write refuses them all). A
  // store that writes each value at once needs neither.
  virtual void BeginBatch() {}
  virtual bool CommitBatch() { return true; }

  // A number that moves on whenever a read may give something else than before (a write,
  // an edit of the file by anyone), so a reader may keep what it read while it stands. A
  // store that can't tell gives a new number each time.
  virtual uint64_t Revision() { return ++unknownRevision_; }

 private:
  uint64_t unknownRevision_ = 0;
};

// The settings in a profile file: a bare name lives in the Windows directory.
class ProfileSettingsStore : public SettingsStore {
 public:
  explicit ProfileSettingsStore(std::string fileName);
  ~ProfileSettingsStore() override;
  int ReadInt(const char* section, const char* key, int def) override;
  std::string ReadString(const char* section, const char* key, const char* def,
                         int bufferSize) override;
  void WriteString(const char* section, const char* key, const char* value) override;
  void BeginBatch() override;
  bool CommitBatch() override;
  // Moves on when the profile cache holds other contents of the file: it looks at the
  // file as a read does, once.
  uint64_t Revision() override;

 private:
  std::string fileName_;
  std::shared_ptr<const kernel::IniDocument> seen_;  // the contents at the last Revision
  uint64_t revision_ = 0;
  std::unique_ptr<kernel::ProfileBatch> batch_;  // while a batch is open
  int batchDepth_ = 0;
};
