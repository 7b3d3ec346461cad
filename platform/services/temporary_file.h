#pragma once
// The new content of a file being replaced, written beside it. Where the file system allows, the
// file has no name at all until it is complete, so a crash before that leaves nothing in the
// folder; elsewhere it has a hidden name that every way out but the final rename removes.

#include <optional>
#include <string>

#include "platform/services/descriptor.h"

namespace platform {

class TemporaryFile {
 public:
  // A new, empty file in the folder of `target`, created with mode 0666 less the umask as a
  // new file is; nullopt when the folder refuses.
  static std::optional<TemporaryFile> create_beside(const std::string& target);

  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile();

  int fd() const { return file_.get(); }

  // Puts the complete, synced file in place of `target` and syncs the folder; false when it
  // cannot, the target untouched.
  bool rename_over(const std::string& target);

 private:
  TemporaryFile(Descriptor file, std::string stem, std::string name);

  // Gives the unnamed file a name of its own; true when it has one.
  bool give_name();

  Descriptor file_;
  std::string stem_;  // where a hidden name starts: "<folder>/.<target's name>."
  std::string name_;  // empty while the file has no name, and once it has been renamed
};

}  // namespace platform
