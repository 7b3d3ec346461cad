#include "platform/services/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Names = std::vector<std::string>;

// Calls `query(buffer, size)` until the answer fits: a size query first, then the read, again
// if the value grew in between. nullopt on any error but a file system without attributes,
// which reads as none.
template <typename Query>
std::optional<std::string> read_sized(Query query) {
  for (;;) {
    ssize_t size = query(nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::string();
      return std::nullopt;
    }
    std::string buffer(static_cast<std::size_t>(size), '\0');
    size = query(buffer.data(), buffer.size());
    if (size >= 0) {
      buffer.resize(static_cast<std::size_t>(size));
      return buffer;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

std::optional<Names> names_of(int fd) {
  const std::optional<std::string> list =
      read_sized([fd](char* buffer, std::size_t size) { return ::flistxattr(fd, buffer, size); });
  if (!list) return std::nullopt;
  Names names;
  for (std::size_t at = 0; at < list->size();) {  // names end with a zero byte each
    const std::size_t end = list->find('\0', at);
    names.push_back(list->substr(at, end - at));
    at = end == std::string::npos ? list->size() : end + 1;
  }
  return names;
}

std::optional<std::string> value_of(int fd, const std::string& name) {
  return read_sized([fd, &name](char* buffer, std::size_t size) {
    return ::fgetxattr(fd, name.c_str(), buffer, size);
  });
}

bool holds(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool copy_extended_attributes(int from, int to) {
  const std::optional<Names> wanted = names_of(from);
  const std::optional<Names> present = names_of(to);
  if (!wanted || !present) return false;
  for (const std::string& name : *present) {
    if (!holds(*wanted, name) && ::fremovexattr(to, name.c_str()) != 0) return false;
  }
  for (const std::string& name : *wanted) {
    const std::optional<std::string> value = value_of(from, name);
    if (!value) return false;
    // A value the new file already holds (a security label the system gave it) is left as it
    // is: setting it again may need a privilege the user lacks.
    if (holds(*present, name) && value_of(to, name) == value) continue;
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

}  // namespace platform
