// The drop target: lists of local files are taken anywhere on the window, other data refused.

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSysInfo>
#include <QUrl>
#include <QWidget>

#include "platform/file_uri.h"
#include "platform_fixture.h"

namespace {

// Drags `data` over the unit at `target` and drops it there; true when the drag was accepted.
bool drag_and_drop(QWidget* window, QWidget* target, const QMimeData& data) {
  // The drop point is the target's centre in window coordinates. Both events go to the window,
  // whose registered drop target handles drops on any of its units.
  const QPoint at = target->mapTo(window, target->rect().center());
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &enter);
  QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(window, &drop);
  // Acceptance is judged from the drag-enter event; the drop event is sent regardless of it.
  return enter.isAccepted();
}

// The caller owns the returned QMimeData, and the tests wrap it in a unique_ptr.
QMimeData* files(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data->setUrls(urls);
  return data;
}

// The raw text/uri-list bytes are set without going through QUrl, so escapes and host forms reach
// the platform exactly as written.
QMimeData* uri_list(const QByteArray& list) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/uri-list"), list);
  return data;
}

struct UriCase {
  const char* uri;
  std::optional<std::string> path;  // nullopt: not a local file
};

// clang-format off
const UriCase kUris[] = {
    {"file:///tmp/a%20b.txt",                  "/tmp/a b.txt"},
    {"file:///tmp/x%FF.bin",                   "/tmp/x\xff.bin"},
    {"file:///tmp/x%EF%BF%BD.bin",             "/tmp/x\xef\xbf\xbd.bin"},
    {"file:///tmp/caf%E9.txt",                 "/tmp/caf\xe9.txt"},
    {"file:///tmp/%e5%8e%9f.bin",              "/tmp/\xe5\x8e\x9f.bin"},
    {"FILE:/tmp/short-form",                   "/tmp/short-form"},
    {"file://localhost/tmp/a",                 "/tmp/a"},
    {"file://LocalHost/tmp/a",                 "/tmp/a"},
    {"file://velmora-host/tmp/a",              "/tmp/a"},
    {"file://other-host/tmp/a",                std::nullopt},
    {"file:///tmp/a%00b",                      std::nullopt},
    {"file:///tmp/a%G0",                       std::nullopt},
    {"file:///tmp/a%F",                        std::nullopt},
    {"file:///tmp/a?b",                        std::nullopt},
    {"file:///tmp/a#b",                        std::nullopt},
    {"file:tmp/relative",                      std::nullopt},
    {"https://example.com/file.txt",           std::nullopt},
    {"",                                       std::nullopt},
};
// clang-format on

}  // namespace

// Per the table, the following rules hold. The scheme's case does not matter. An empty host,
// localhost in any case, or the given host name counts as local, and any other host does not.
// Escapes decode to raw bytes. A %00, a malformed or cut-short escape, a query, a fragment, a
// relative path, another scheme, or an empty string gives nullopt.
TEST(FileUri, LocalFilesGiveTheirExactBytesAnythingElseNothing) {
  for (const UriCase& c : kUris) {
    SCOPED_TRACE(c.uri);
    // The string velmora-host is passed as the local machine's host name, which is why the table
    // accepts it as a host.
    EXPECT_EQ(platform::local_file_path(c.uri, "velmora-host"), c.path);
  }
}

TEST_F(PlatformTest, DroppedNamesKeepTheirBytes) {
  QWidget* window = open_main_window();
  // Drops are taken only once the target is registered on the main window's handle.
  ASSERT_TRUE(
      platform_->register_drop_target("拖放对象1", platform_->get_window_handle("main_window")));
  events_.clear();
  // The real host name is used, so a file URI naming this machine counts as local.
  const QByteArray this_host = QSysInfo::machineHostName().toUtf8();
  std::unique_ptr<QMimeData> stray(uri_list("file:///tmp/x%FF.bin\r\n"));
  std::unique_ptr<QMimeData> several(
      uri_list("# a comment\r\nfile://localhost/tmp/caf%E9\r\nfile://" + this_host + "/tmp/b\r\n"));
  std::unique_ptr<QMimeData> mixed(uri_list("file:///tmp/a\r\nhttps://example.com/b\r\n"));
  std::unique_ptr<QMimeData> none(uri_list("# only a comment\r\n"));
  // A single file gives its path alone, with no trailing CR LF.
  EXPECT_TRUE(drag_and_drop(window, window, *stray));
  EXPECT_TRUE(drag_and_drop(window, window, *several));
  // One non-file URI refuses the whole drop, and none of the list's files is raised.
  EXPECT_FALSE(drag_and_drop(window, window, *mixed));
  // A list holding only comments has no file in it and is refused.
  EXPECT_FALSE(drag_and_drop(window, window, *none));
  EXPECT_EQ(events_, (std::vector<RaisedEvent>{
                         {"拖放对象1", "file_drop", "/tmp/x\xff.bin"},
                         {"拖放对象1", "file_drop", "/tmp/caf\xe9\r\n/tmp/b\r\n"},
                     }));
}

TEST_F(PlatformTest, DropsOfFilesRaiseTheirPathTextOtherDataIsRefused) {
  QWidget* window = open_main_window();
  const app::WindowHandle handle = platform_->get_window_handle("main_window");
  // Handle 0 is what a window that is not open gives back, as the next line checks.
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

  // A drop on the password box counts as a drop on the window and leaves the box's text empty.
  EXPECT_TRUE(drag_and_drop(window, password, *one));  // on a control: still the window's
  EXPECT_TRUE(drag_and_drop(window, window, *several));
  // Plain text is refused even when it reads as a path.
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
  // Both registrations fail, so the drop below finds no target, is refused and raises no event.
  EXPECT_FALSE(platform_->register_drop_target("拖放对象1", 0));
  EXPECT_FALSE(
      platform_->register_drop_target("拖放对象9", platform_->get_window_handle("main_window")));
  events_.clear();
  std::unique_ptr<QMimeData> one(files({"/tmp/a"}));
  EXPECT_FALSE(drag_and_drop(window, window, *one));
  EXPECT_TRUE(events_.empty());
}
