#pragma once
// The program's own main window, built by the Qt layer from the stored layout with the real
// handlers bound; the test answers the dialogs and records them, the message boxes and the web
// links.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/program_state.h"
#include "cipher/file_cipher.h"
#include "platform/platform_hooks.h"
#include "platform/qt_platform.h"

struct Box {
  QString text;
  int flags;
  QString caption;
  bool operator==(const Box&) const = default;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QWidget* main_window() const { return platform_->window("main_window"); }
  template <typename T>
  T* unit(const char* name) const {
    return main_window()->findChild<T*>(QString::fromUtf8(name));
  }
  void click(const char* name);
  void drop_files(const QStringList& paths);
  // Drops a text/uri-list exactly as given, as a file manager sends it.
  void drop_uri_list(const QByteArray& list);
  void type_password(const QString& password);
  QString log_text();
  QString path_in_scratch(const QString& name) const { return scratch_.filePath(name); }

  QTemporaryDir scratch_;
  std::unique_ptr<platform::QtPlatform> platform_;
  std::unique_ptr<app::ProgramState> state_;
  std::deque<std::optional<QString>> dialog_answers_;
  std::vector<platform::FileDialogKind> dialogs_shown_;
  std::vector<Box> boxes_;
  std::vector<QString> links_;
};

cipher::ByteBuffer read_file(const QString& path);
void write_file(const QString& path, const cipher::ByteBuffer& data);
