#include "platform/message_box.h"

#include <QMessageBox>

#include "app/platform.h"
#include "platform/text_conversion.h"

namespace platform {
namespace {

QMessageBox::Icon icon_for(int flags) {
  switch (flags & 0xF0) {
    case app::kWarningBox:
      return QMessageBox::Warning;
    case app::kInformationBox:
      return QMessageBox::Information;
    case kFatalErrorBox:
      return QMessageBox::Critical;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

void show_message_box(const QString& text, int flags, const QString& caption,
                      const PlatformHooks& hooks) {
  if (hooks.observe_message) {
    hooks.observe_message(text, flags, caption);
    return;
  }
  QMessageBox box(icon_for(flags), caption, qt_line_breaks(text), QMessageBox::Ok, nullptr);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace platform
