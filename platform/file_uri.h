#pragma once
// Local file URIs (RFC 8089) as a drag source lists them in text/uri-list: the path is given
// back as the exact bytes it was percent-encoded from, whether or not they are UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The path bytes of a `file:` URI naming a file on this machine: no host, "localhost" or
// `this_host` (compared without regard to case). Nullopt for any other URI, a malformed
// percent escape, a query or fragment, and a path that decodes to a zero byte.
std::optional<std::string> local_file_path(std::string_view uri, std::string_view this_host);

}  // namespace platform
