// The real file dialogs of the main window and the message boxes, answered from a timer so
// that nothing waits on a person. The dialogs are driven through QFileDialog's public interface.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "platform/layout_dialog.h"
#include "platform/message_box.h"
#include "platform_fixture.h"

namespace {

// What the test saw of a dialog it answered.
struct Seen {
  bool found = false;
  QString name_filter;
  QString directory;
  QString file_name;  // the text of the file name box
  QStringList boxes;  // texts of the boxes the dialog raised, each answered with No or cancel
};

QFileDialog* shown_dialog() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
      return dialog;
  }
  return nullptr;
}

// Polls until the dialog is up and has listed the folder it opened on, notes what it shows,
// then types `answer` (relative to that folder) where the keyboard focus is, as a user does, and
// confirms it a few polls later, or cancels when `answer` is empty. Any box the dialog raises is
// noted and answered with No or cancel; a dialog still open after its answer is then cancelled.
std::unique_ptr<QTimer> answer_dialog_with(const QString& answer, Seen* seen) {
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  auto confirmed = std::make_shared<bool>(false);
  QObject::connect(poll.get(), &QTimer::timeout, [answer, seen, ticks, confirmed] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen->boxes << box->text();
      box->reject();
      return;
    }
    QFileDialog* dialog = shown_dialog();
    if (dialog == nullptr || ++*ticks < 10) return;  // the folder is listed in the background
    if (*confirmed) {                                // still open after the answer: it was refused
      dialog->reject();
    } else if (!seen->found) {
      seen->found = true;
      seen->name_filter = dialog->selectedNameFilter();
      seen->directory = dialog->directory().absolutePath();
      if (auto* box = qobject_cast<QLineEdit*>(dialog->focusWidget()))
        seen->file_name = box->text();
      if (answer.isEmpty()) {
        dialog->reject();
        return;
      }
      QWidget* typing = dialog->focusWidget();  // the file name box takes the focus
      QTest::keySequence(typing, QKeySequence::SelectAll);
      QTest::keyClicks(typing, answer);
    } else if (*ticks >= 13) {
      *confirmed = true;
      // Queued, as its button does: a box it raises then runs its own loop outside this poll.
      QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }
  });
  poll->start();
  return poll;
}

// Polls until the dialog is up and has listed its folder, types `path` where the keyboard focus
// is, and once the name box shows its completion list presses Return there, as a user who
// confirms a completed name does. A dialog still open long after that is cancelled.
std::unique_ptr<QTimer> return_over_completion(const QString& path, bool* completion_shown,
                                               QPointer<QCompleter>* completer) {
  auto poll = std::make_unique<QTimer>();
  poll->setInterval(20);
  auto ticks = std::make_shared<int>(0);
  QObject::connect(poll.get(), &QTimer::timeout, [path, completion_shown, completer, ticks] {
    QFileDialog* dialog = shown_dialog();
    if (dialog == nullptr || ++*ticks < 10) return;
    if (*ticks == 10) {
      QTest::keyClicks(dialog->focusWidget(), path);
    } else if (QWidget* popup = QApplication::activePopupWidget(); popup && !*completion_shown) {
      *completion_shown = true;
      *completer = dialog->findChild<QCompleter*>();
      // Where a key goes while a pop-up is open: through the window system to the pop-up.
      QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    } else if (*ticks >= 250) {
      dialog->reject();
    }
  });
  poll->start();
  return poll;
}

// The program's visible windows other than `main`, by class and name.
std::string other_visible_windows(const QWidget* main) {
  QStringList others;
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget != main && widget->isVisible())
      others << QStringLiteral("%1 %2").arg(widget->metaObject()->className(),
                                            widget->objectName());
  }
  return others.join(QStringLiteral(", ")).toStdString();
}

// Hooks that confirm `path` once, as a user earlier in the run did.
platform::PlatformHooks confirming(const QString& path) {
  platform::PlatformHooks hooks;
  hooks.answer_file_dialog = [path](platform::FileDialogKind, const QString&) { return path; };
  return hooks;
}

class RealFileDialog : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    QFile file(plain_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    open_main_window();
  }
  QTemporaryDir folder_;
  const QString plain_ = folder_.filePath(QStringLiteral("plain"));
};

}  // namespace

TEST_F(RealFileDialog, ReturnOverTheCompletionListConfirmsAndLeavesNoWindowBehind) {
  struct Case {
    const char* dialog;
    QString typed;  // the completion list offers "plain" for it; it is confirmed as typed
  };
  for (const Case& c : {Case{"通用对话框1", plain_},
                        Case{"通用对话框2", folder_.filePath(QStringLiteral("pla"))}}) {
    SCOPED_TRACE(c.dialog);
    auto* dialog = main_unit<platform::LayoutDialog>(c.dialog);
    bool completion_shown = false;
    QPointer<QCompleter> completer;
    {
      auto poll = return_over_completion(c.typed, &completion_shown, &completer);
      EXPECT_TRUE(dialog->ask({}));
    }
    QApplication::processEvents();
    ASSERT_TRUE(completion_shown);
    EXPECT_EQ(dialog->confirmed_path(), c.typed);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // the next click reaches its control
    EXPECT_EQ(other_visible_windows(platform_->window("main_window")), "");
    // A folder listing that ends after the dialog has closed completes the typed name again.
    if (completer) completer->complete();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(other_visible_windows(platform_->window("main_window")), "");
  }
}

TEST_F(RealFileDialog, OpenDialogReopensOnItsLastPathWithTheStoredFilter) {
  auto* dialog = main_unit<platform::LayoutDialog>("通用对话框1");
  ASSERT_TRUE(dialog->ask(confirming(plain_)));
  Seen seen;
  {
    auto poll = answer_dialog_with({}, &seen);
    EXPECT_FALSE(dialog->ask({}));
  }
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.name_filter, QStringLiteral("所有文件(*.*)"));  // shown as stored
  EXPECT_EQ(seen.directory, folder_.path());           // reopened on the last confirmed path
  EXPECT_EQ(seen.file_name, QStringLiteral("plain"));  // with its name offered
  EXPECT_EQ(dialog->confirmed_path(), plain_);         // the cancel kept it
}

TEST_F(RealFileDialog, SaveDialogAsksBeforeReplacingAndRefusesMissingFolders) {
  auto* dialog = main_unit<platform::LayoutDialog>("通用对话框2");
  // Qt's own texts, in Chinese.
  EXPECT_EQ(dialog->dialog()->labelText(QFileDialog::Accept), QStringLiteral("保存(&S)"));
  ASSERT_TRUE(dialog->ask(confirming(plain_)));

  // Saving over an existing file asks first, in Chinese; refusing there leaves the dialog open.
  Seen seen;
  {
    auto poll = answer_dialog_with(QStringLiteral("plain"), &seen);
    EXPECT_FALSE(dialog->ask({}));
  }
  ASSERT_EQ(seen.boxes.size(), 1);
  EXPECT_TRUE(seen.boxes[0].contains(QStringLiteral("plain")));
  EXPECT_TRUE(seen.boxes[0].contains(QStringLiteral("已存在")));

  // A name in a folder that does not exist is refused and never remembered.
  seen = {};
  {
    auto poll = answer_dialog_with(QStringLiteral("missing/result"), &seen);
    EXPECT_FALSE(dialog->ask({}));
  }
  ASSERT_EQ(seen.boxes.size(), 1);
  EXPECT_TRUE(seen.boxes[0].contains(QStringLiteral("目录未找到")));
  EXPECT_EQ(dialog->confirmed_path(), plain_);
  EXPECT_EQ(dialog->start_path(), plain_);

  // A new name in an existing folder is taken as typed; the dialog creates nothing.
  const QString target = folder_.filePath(QStringLiteral("new result"));
  seen = {};
  {
    auto poll = answer_dialog_with(QStringLiteral("new result"), &seen);
    EXPECT_TRUE(dialog->ask({}));
  }
  EXPECT_TRUE(seen.boxes.isEmpty());
  EXPECT_EQ(dialog->confirmed_path(), target);
  EXPECT_FALSE(QFile::exists(target));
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
