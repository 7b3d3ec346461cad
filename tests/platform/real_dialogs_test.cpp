// The real file dialogs and message boxes, answered from a timer so that nothing waits on a
// person.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "platform/file_dialog.h"
#include "platform/message_box.h"

namespace {

// What the test saw of a dialog it answered.
struct Seen {
  bool found = false;
  QString filter_label;
  QStringList model_filters;
  QString directory;
  QStringList boxes;  // texts of the boxes the dialog raised, each answered with a cancel
};

QFileDialog* shown_dialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  }
  return nullptr;
}

// True once the dialog's folder has been listed and stayed so for a few polls.
bool folder_listed(QFileDialog& dialog, int* settled_ticks) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  const QModelIndex folder = model->index(dialog.directory().absolutePath());
  const bool listed = model->rowCount(folder) > 0 && !model->canFetchMore(folder);
  *settled_ticks = listed ? *settled_ticks + 1 : 0;
  return *settled_ticks >= 3;
}

// Polls until the dialog is up and has listed its folder, notes what it shows, then types
// `answer` into it and, once the name has stayed typed for a poll, confirms it (or cancels when
// `answer` is empty). Any box the dialog raises is noted and cancelled, and then the dialog too.
std::unique_ptr<QTimer> answer_dialog_with(const QString& answer, Seen* seen) {
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(20);
  auto settled_ticks = std::make_shared<int>(0);
  auto confirmed = std::make_shared<bool>(false);
  QObject::connect(poll.get(), &QTimer::timeout, [answer, seen, settled_ticks, confirmed] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen->boxes << box->text();
      box->reject();
      return;
    }
    QFileDialog* dialog = shown_dialog();
    if (dialog == nullptr) return;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!seen->found) {
      // The dialog lists its folder in the background and then selects the file it was opened
      // on, which would overwrite a name typed before.
      if (!folder_listed(*dialog, settled_ticks.get())) return;
      seen->found = true;
      seen->filter_label =
          dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
      seen->model_filters = dialog->findChild<QFileSystemModel*>()->nameFilters();
      seen->directory = dialog->directory().absolutePath();
      if (answer.isEmpty()) {
        dialog->reject();
      } else {
        name->setText(answer);  // typed
      }
      return;
    }
    if (*confirmed) {  // still open after the answer: it was refused
      dialog->reject();
    } else if (name->text() != answer) {
      name->setText(answer);
    } else {
      *confirmed = true;
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // as its button does
    }
  });
  poll->start();
  return poll;
}

std::unique_ptr<platform::FileDialogUnit> dialog_unit(const char* kind, const QString& last) {
  auto unit = std::make_unique<platform::FileDialogUnit>();
  unit->setProperty("kind", QString::fromLatin1(kind));
  unit->setProperty("filter", QStringLiteral("所有文件(*.*)|*.*"));
  unit->set_file_name(last);
  return unit;
}

}  // namespace

TEST(RealFileDialog, ShowsTheStoredFilterMatchingEveryFileAndKeepsTheConfirmedPath) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString plain = folder.filePath(QStringLiteral("plain"));
  QFile file(plain);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  auto open_unit = dialog_unit("open", plain);
  Seen seen;
  {
    auto poll = answer_dialog_with({}, &seen);
    EXPECT_FALSE(platform::run_file_dialog(*open_unit, {}));
  }
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.filter_label, QStringLiteral("所有文件(*.*)"));
  EXPECT_EQ(seen.model_filters, QStringList{QStringLiteral("*")});
  EXPECT_EQ(seen.directory, folder.path());  // reopened on the last confirmed path
  EXPECT_EQ(open_unit->file_name(), plain);  // the cancel kept it

  // Saving over an existing file asks first; refusing there leaves the dialog open.
  auto save_unit = dialog_unit("save", plain);
  seen = {};
  {
    auto poll = answer_dialog_with(QStringLiteral("plain"), &seen);
    EXPECT_FALSE(platform::run_file_dialog(*save_unit, {}));
  }
  ASSERT_EQ(seen.boxes.size(), 1);
  EXPECT_TRUE(seen.boxes[0].contains(QStringLiteral("plain")));

  const QString target = folder.filePath(QStringLiteral("new result"));
  seen = {};
  {
    auto poll = answer_dialog_with(QStringLiteral("new result"), &seen);
    EXPECT_TRUE(platform::run_file_dialog(*save_unit, {}));
  }
  EXPECT_TRUE(seen.boxes.isEmpty());
  EXPECT_EQ(save_unit->file_name(), target);
  EXPECT_FALSE(QFile::exists(target));  // the dialog creates nothing
}

TEST(RealMessageBox, HasOneOkButtonNoOwnerIsModalForTheProgramAndShowsItsIcon) {
  struct Case {
    int flags;
    QMessageBox::Icon icon;
  };
  for (const Case& c : {Case{48, QMessageBox::Warning}, Case{64, QMessageBox::Information},
                        Case{platform::kFatalErrorBox, QMessageBox::Critical}}) {
    SCOPED_TRACE(c.flags);
    struct {
      bool found = false;
      QMessageBox::Icon icon{};
      QMessageBox::StandardButtons buttons;
      Qt::WindowModality modality{};
      QWidget* owner = nullptr;
      QString text, caption;
    } seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen = {true,
              box->icon(),
              box->standardButtons(),
              box->windowModality(),
              box->parentWidget(),
              box->text(),
              box->windowTitle()};
      box->accept();
    });
    poll.start();
    platform::show_message_box(QStringLiteral("第一行\r\n第二行"), c.flags, QStringLiteral("标题"),
                               {});
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.icon, c.icon);
    EXPECT_EQ(seen.buttons, QMessageBox::Ok);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_EQ(seen.text, QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(seen.caption, QStringLiteral("标题"));
  }
}
