#pragma once
// The new content of a file being replaced, written beside it. Where the file system allows, the
// file has no name at all until it is complete, so a crash before that leaves nothing in the
// folder; elsewhere it has a hidden name that every way out but the final rename removes. Every
// name is taken relative to the folder, so a hidden name is as long as the target's own name
// allows, however deep the folder lies.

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

  // Puts the complete, synced file in place of the target it was created beside and syncs the
  // folder; false when it cannot, the target untouched.
  bool rename_over();

 private:
  TemporaryFile(Descriptor folder, Descriptor file, std::string target, std::string name);

  // Gives the unnamed file a name of its own; true when it has one.
  bool give_name();

  Descriptor folder_;  // where the target lies; every name below is relative to it
  Descriptor file_;
  std::string target_;  // the target's name in the folder
  std::string name_;    // empty while the file has no name, and once it has been renamed
};

}  // namespace platform
