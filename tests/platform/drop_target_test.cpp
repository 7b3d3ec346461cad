// The drop target: lists of local files are taken anywhere on the window, other data refused.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform_fixture.h"

namespace {

// Drags `data` over the unit at `target` and drops it there; true when the drag was accepted.
bool drag_and_drop(QWidget* window, QWidget* target, const QMimeData& data) {
  const QPoint at = target->mapTo(window, target->rect().center());
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &enter);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &drop);
  return enter.isAccepted();
}

QMimeData* files(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

}  // namespace

TEST_F(PlatformTest, DropsOfFilesRaiseTheirPathTextOtherDataIsRefused) {
  QWidget* window = open_main_window();
  const app::WindowHandle handle = platform_->get_window_handle("main_window");
  ASSERT_NE(handle, 0u);
  EXPECT_EQ(platform_->get_window_handle("about_window"), 0u);
  EXPECT_TRUE(platform_->register_drop_target("拖放对象1", handle));
  EXPECT_FALSE(platform_->register_drop_target("拖放对象1", handle));  // already has its window
  events_.clear();

  auto* password = main_unit<QLineEdit>("编辑框2");
  std::unique_ptr<QMimeData> one(files({"/tmp/一个 文件.txt"}));
  std::unique_ptr<QMimeData> several(files({"/tmp/a", "/tmp/b.bin", "/tmp/c"}));
  std::unique_ptr<QMimeData> text(new QMimeData);
  text->setText(QStringLiteral("/tmp/a"));
  std::unique_ptr<QMimeData> web(new QMimeData);
  web->setUrls({QUrl(QStringLiteral("https://example.com/file.txt"))});

  EXPECT_TRUE(drag_and_drop(window, password, *one));  // on a control: still the window's
  EXPECT_TRUE(drag_and_drop(window, window, *several));
  EXPECT_FALSE(drag_and_drop(window, window, *text));
  EXPECT_FALSE(drag_and_drop(window, password, *web));
  EXPECT_EQ(events_, (std::vector<RaisedEvent>{
                         {"拖放对象1", "file_drop", "/tmp/一个 文件.txt"},
                         {"拖放对象1", "file_drop", "/tmp/a\r\n/tmp/b.bin\r\n/tmp/c\r\n"},
                     }));
  EXPECT_TRUE(password->text().isEmpty());
}

TEST_F(PlatformTest, DropTargetIsNotRegisteredOnAnUnknownWindow) {
  QWidget* window = open_main_window();
  EXPECT_FALSE(platform_->register_drop_target("拖放对象1", 0));
  EXPECT_FALSE(
      platform_->register_drop_target("拖放对象9", platform_->get_window_handle("main_window")));
  events_.clear();
  std::unique_ptr<QMimeData> one(files({"/tmp/a"}));
  EXPECT_FALSE(drag_and_drop(window, window, *one));
  EXPECT_TRUE(events_.empty());
}
