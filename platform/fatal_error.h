#pragma once
// A failure the run cannot go on from. The start-up operations throw it; run_program shows the
// fatal error box, drops the exit routines and ends the run with -1.

#include <QString>
#include <stdexcept>

namespace platform {

class FatalError : public std::runtime_error {
 public:
  explicit FatalError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The text of the fatal error box for a message.
inline QString fatal_box_text(const QString& message) {
  return QStringLiteral("运行时出错!\r\n\r\n错误信息：") + message + QStringLiteral("\r\n");
}

inline const QString kFatalCaption = QStringLiteral("错误");
inline const QString kLayoutsUnreadable = QStringLiteral("载入窗口模板数据段出错!");
inline const QString kStartWindowFailed = QStringLiteral("载入启动窗口失败");

}  // namespace platform
