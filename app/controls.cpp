#include "app/controls.h"

namespace app {

std::string read_text(Platform& platform, std::string_view window, std::string_view control,
                      Property property) {
  const PropertyValue value = platform.read_control_property(window, control, property);
  const std::string* text = std::get_if<std::string>(&value);
  return text != nullptr ? *text : std::string();
}

int read_checked(Platform& platform, std::string_view window, std::string_view control) {
  const PropertyValue value = platform.read_control_property(window, control, Property::checked);
  const int* checked = std::get_if<int>(&value);
  return checked != nullptr && *checked == 1 ? 1 : 0;
}

void write_text(Platform& platform, std::string_view window, std::string_view control,
                std::string_view text) {
  platform.write_control_property(window, control, Property::text, std::string(text));
}

}  // namespace app
