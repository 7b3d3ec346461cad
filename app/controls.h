#pragma once
// Typed reads and writes of the controls' properties.

#include <string>
#include <string_view>

#include "app/platform.h"

namespace app {

// A text property (an edit box's text, a dialog's file name); "" when the control yields none.
std::string read_text(Platform& platform, std::string_view window, std::string_view control,
                      Property property = Property::text);
// 1 when the radio button or check box is checked, else 0.
int read_checked(Platform& platform, std::string_view window, std::string_view control);
void write_text(Platform& platform, std::string_view window, std::string_view control,
                std::string_view text);

}  // namespace app
