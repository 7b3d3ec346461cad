#include "platform/services/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace platform {
namespace {

constexpr int kAttempts = 16;
constexpr const char* kOwnDescriptors = "/proc/self/fd";
// What a hidden name adds to the target's: a leading dot, then ".<16 hex digits>.part".
constexpr std::size_t kHiddenExtra = 1 + 1 + 16 + 5;
// The longest name a folder takes where it does not say.
constexpr long kUsualNameMax = 255;
// The most bytes that can follow the first byte of one UTF-8 character.
constexpr std::size_t kLongestContinuation = 3;

std::string folder_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::size_t name_limit(int folder) {
  const long limit = ::fpathconf(folder, _PC_NAME_MAX);
  return static_cast<std::size_t>(limit > 0 ? limit : kUsualNameMax);
}

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) == 0x80; }

// The first `size` bytes of `name`, or fewer so as not to end inside a UTF-8 character.
std::string stem_of(const std::string& name, std::size_t size) {
  if (size >= name.size()) return name;
  std::size_t cut = size;
  while (cut > 0 && size - cut < kLongestContinuation && continues_character(name[cut])) --cut;
  if (continues_character(name[cut])) cut = size;  // no UTF-8 character there: any cut will do
  return name.substr(0, cut);
}

void sync_folder(int folder) {
  // A path-only descriptor cannot be synced; the folder may also refuse to be read.
  const Descriptor handle(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());  // the rename is done; a failed sync loses nothing
}

}  // namespace

std::optional<std::string> hidden_name(const std::string& target, std::size_t limit) {
  if (limit < kHiddenExtra) return std::nullopt;
  char random[24];
  std::snprintf(random, sizeof random, "%016llx",
                static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
  std::string name = ".";
  name.append(stem_of(target, limit - kHiddenExtra)).append(".").append(random).append(".part");
  return name;
}

bool refuses_name(int error) { return error == ENAMETOOLONG || error == EILSEQ || error == EINVAL; }

std::optional<TemporaryFile> TemporaryFile::create_beside(const std::string& target) {
  // A path-only descriptor serves a folder that may be written and searched but not read.
  Descriptor folder(::open(folder_of(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return std::nullopt;
  std::string name = name_of(target);
  const std::size_t limit = name_limit(folder.get());
  // An unnamed file is named later through /proc, so without /proc it could never be saved.
  if (::access(kOwnDescriptors, X_OK) == 0) {
    Descriptor unnamed(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (unnamed.valid()) {
      return TemporaryFile(std::move(folder), std::move(unnamed), std::move(name), {}, limit);
    }
  }
  // A file system without unnamed files: a hidden name from the start.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::optional<std::string> hidden = hidden_name(name, limit);
    if (!hidden) {
      errno = ENAMETOOLONG;
      return std::nullopt;
    }
    Descriptor named(::openat(folder.get(), hidden->c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (named.valid()) {
      return TemporaryFile(std::move(folder), std::move(named), std::move(name), std::move(*hidden),
                           limit);
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

TemporaryFile::TemporaryFile(Descriptor folder, Descriptor file, std::string target,
                             std::string name, std::size_t name_limit)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      target_(std::move(target)),
      name_(std::move(name)),
      name_limit_(name_limit) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      name_(std::exchange(other.name_, {})),
      name_limit_(other.name_limit_) {}

TemporaryFile::~TemporaryFile() {
  if (!name_.empty()) ::unlinkat(folder_.get(), name_.c_str(), 0);
}

bool TemporaryFile::give_name() {
  // Linking through /proc follows the descriptor to the file and needs no privilege.
  const std::string self = std::string(kOwnDescriptors) + "/" + std::to_string(file_.get());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::optional<std::string> name = hidden_name(target_, name_limit_);
    if (!name) {
      errno = ENAMETOOLONG;
      return false;
    }
    if (::linkat(AT_FDCWD, self.c_str(), folder_.get(), name->c_str(), AT_SYMLINK_FOLLOW) == 0) {
      name_ = std::move(*name);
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
