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

std::string hidden_name(const std::string& stem) {
  char random[24];
  std::snprintf(random, sizeof random, "%016llx",
                static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
  return stem + random + ".part";
}

void sync_folder(const std::string& folder) {
  const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());  // the rename is done; a failed sync loses nothing
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::create_beside(const std::string& target) {
  const std::string folder = folder_of(target);
  std::string stem = folder + "/." + name_of(target).substr(0, kLongestStem) + ".";
  // An unnamed file is named later through /proc, so without /proc it could never be saved.
  if (::access(kOwnDescriptors, X_OK) == 0) {
    Descriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.valid()) return TemporaryFile(std::move(unnamed), std::move(stem), {});
  }
  // A file system without unnamed files: a hidden name from the start.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = hidden_name(stem);
    Descriptor named(
        ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (named.valid()) {
      return TemporaryFile(std::move(named), std::move(stem), std::move(name));
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TemporaryFile::TemporaryFile(Descriptor file, std::string stem, std::string name)
    : file_(std::move(file)), stem_(std::move(stem)), name_(std::move(name)) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : file_(std::move(other.file_)),
      stem_(std::move(other.stem_)),
      name_(std::exchange(other.name_, {})) {}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlink(name_.c_str());
}

bool TemporaryFile::give_name() {
  // Linking through /proc follows the descriptor to the file and needs no privilege.
  const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file_.get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = hidden_name(stem_);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(name);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TemporaryFile::rename_over(const std::string& target) {
  if (name_.empty() && !give_name()) return false;
  if (::rename(name_.c_str(), target.c_str()) != 0) return false;
  name_.clear();
  sync_folder(folder_of(target));
  return true;
}

}  // namespace platform
