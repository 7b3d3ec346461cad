#pragma once
// The new content of a file being replaced, written beside it. Where the file system allows, the
// file has no name at all until it is complete, so a crash before that leaves nothing in the
// folder; elsewhere it has a hidden name that every way out but the final rename removes. Every
// name is taken relative to the folder, so the folder's depth never limits a hidden name: only
// the folder's own limit on one name does (fpathconf's _PC_NAME_MAX), which the hidden name keeps
// to by shortening the target's name at a character boundary.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/services/descriptor.h"

namespace platform {

// ".<target's name>.<16 random hex digits>.part", the target's name cut short where needed, never
// inside a UTF-8 character, so that the whole is at most `limit` bytes; nullopt where not even
// an empty stem would fit.
std::optional<std::string> hidden_name(const std::string& target, std::size_t limit);

// True when `error` is a folder's refusal of a name (too long, or not in its character set)
// rather than of a new file as such.
bool refuses_name(int error);

class TemporaryFile {
 public:
  // A new, empty file in the folder of `target`, created with mode 0666 less the umask as a
  // new file is; nullopt, with errno set, when the folder refuses.
  static std::optional<TemporaryFile> create_beside(const std::string& target);

  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  ~TemporaryFile();

  int fd() const { return file_.get(); }

  // Puts the complete, synced file in place of the target it was created beside and syncs the
  // folder; false, with errno set, when it cannot, the target untouched.
  bool rename_over();

 private:
  TemporaryFile(Descriptor folder, Descriptor file, std::string target, std::string name,
                std::size_t name_limit);

  // Gives the unnamed file a name of its own; true when it has one.
  bool give_name();

  Descriptor folder_;  // where the target lies; every name below is relative to it
  Descriptor file_;
  std::string target_;      // the target's name in the folder
  std::string name_;        // empty while the file has no name, and once it has been renamed
  std::size_t name_limit_;  // the longest name the folder takes
};

}  // namespace platform
