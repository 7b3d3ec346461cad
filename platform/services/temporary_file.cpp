#include "platform/services/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

// Room left in a file name for the dot, the random part and the suffix of a hidden name.
constexpr std::size_t kLongestStem = 200;
constexpr int kAttempts = 16;
constexpr const char* kOwnDescriptors = "/proc/self/fd";

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<target's name>.<16 hex digits>.part", within one file name's limit.
std::string hidden_name(const std::string& target) {
  char random[24];
  std::snprintf(random, sizeof random, "%016llx",
                static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
  std::string name = ".";
  name.append(target, 0, kLongestStem).append(".").append(random).append(".part");
  return name;
}

void sync_folder(int folder) {
  // A path-only descriptor cannot be synced; the folder may also refuse to be read.
  const Descriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());  // the rename is done; a failed sync loses nothing
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::create_beside(const std::string& target) {
  // A path-only descriptor serves a folder that may be written and searched but not read.
  Descriptor folder(::open(folder_of(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return std::nullopt;
  std::string name = name_of(target);
  // An unnamed file is named later through /proc, so without /proc it could never be saved.
  if (::access(kOwnDescriptors, X_OK) == 0) {
    Descriptor unnamed(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.valid()) {
      return TemporaryFile(std::move(folder), std::move(unnamed), std::move(name), {});
    }
  }
  // A file system without unnamed files: a hidden name from the start.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string hidden = hidden_name(name);
    Descriptor named(::openat(folder.get(), hidden.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (named.valid()) {
      return TemporaryFile(std::move(folder), std::move(named), std::move(name), std::move(hidden));
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TemporaryFile::TemporaryFile(Descriptor folder, Descriptor file, std::string target,
                             std::string name)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      target_(std::move(target)),
      name_(std::move(name)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      name_(std::exchange(other.name_, {})) {}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlinkat(folder_.get(), name_.c_str(), 0);
}

bool TemporaryFile::give_name() {
  // Linking through /proc follows the descriptor to the file and needs no privilege.
  const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file_.get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = hidden_name(target_);
    if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::rename_over() {
  if (name_.empty() && !give_name()) return false;
  if (::renameat(folder_.get(), name_.c_str(), folder_.get(), target_.c_str()) != 0) return false;
  name_.clear();
  sync_folder(folder_.get());
  return true;
}

}  // namespace platform
