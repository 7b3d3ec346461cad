// The about window: opened by a press on the link, modal over the main window, its picture
// button showing the decoded contact picture.

#include <qpa/qwindowsysteminterface.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/picture_button.h"
#include "platform/services/png_image.h"
#include "platform_fixture.h"

TEST_F(PlatformTest, LinkRaisesItsEventOnTheLeftPressOnly) {
  open_main_window();
  events_.clear();
  auto* link = main_unit<QWidget>("超级链接框2");
  QTest::mousePress(link, Qt::RightButton);
  QTest::mouseRelease(link, Qt::RightButton);
  QTest::mouseRelease(link, Qt::LeftButton);
  EXPECT_TRUE(events_.empty());
  QTest::mousePress(link, Qt::LeftButton);
  EXPECT_EQ(events_, (std::vector<RaisedEvent>{{"超级链接框2", "left_button_press", ""}}));
}

// The checks on the open window run from a zero-delay timer because the modal load_window call
// below does not return until the about window closes. The timer fires inside the loop that the
// call waits in.
TEST_F(PlatformTest, ModalAboutWindowBlocksTheMainWindowUntilClosed) {
  const QPointer<QWidget> main = open_main_window();
  const app::WindowLayout about = recording_layout("about_window", {{"按钮1", app::Event::click}});
  // These flags are set inside the timer and checked only after load_window returns, because an
  // ASSERT inside the lambda leaves just the lambda. Each flag starts at the opposite of its
  // expected value, so the test fails if the timer never ran.
  bool main_enabled_while_open = true;
  bool main_open_after_close_request = false;
  bool second_load = false;
  QTimer::singleShot(0, [&] {
    QWidget* window = platform_->window("about_window");
    ASSERT_NE(window, nullptr);
    main_enabled_while_open = main->isEnabled();
    EXPECT_EQ(QApplication::activeModalWidget(), window);
    // A dialog transient for the main window, which window managers keep in front of it.
    EXPECT_EQ(window->windowType(), Qt::Dialog);
    EXPECT_EQ(window->windowHandle()->transientParent(), main->windowHandle());
    // The close a window manager sends for the main window's close button or Alt+F4 is refused.
    QWindowSystemInterface::handleCloseEvent(main->windowHandle());
    QWindowSystemInterface::flushWindowSystemEvents();
    main_open_after_close_request = main && main->isVisible();
    // Loading the same window again while it is open returns true and hands back the widget
    // already shown.
    second_load = platform_->load_window(about, std::nullopt, true);  // raised, not rebuilt
    EXPECT_EQ(platform_->window("about_window"), window);
    // A click event is recorded only because the layout was made with a click handler on 按钮1.
    QTest::mouseClick(window->findChild<QWidget*>(QStringLiteral("按钮1")), Qt::LeftButton);
    window->close();
  });
  // This call blocks until the timer's lambda closes the window, then returns true.
  EXPECT_TRUE(platform_->load_window(about, std::nullopt, true));
  EXPECT_FALSE(main_enabled_while_open);
  EXPECT_TRUE(main_open_after_close_request);
  EXPECT_TRUE(second_load);
  // The QPointer turns null if the main window was deleted, so this checks that it survived.
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->isEnabled());
  EXPECT_TRUE(main->isVisible());  // closing the about window leaves the main window
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(platform_->window("about_window"), nullptr);
  // The second load of the about window adds no second created event.
  EXPECT_EQ(events_, (std::vector<RaisedEvent>{{"main_window", "created", ""},
                                               {"about_window", "created", ""},
                                               {"按钮1", "click", ""}}));
}

TEST_F(PlatformTest, ContactButtonShowsTheDecodedPictureOrNone) {
  QFile stored(QStringLiteral(":/pictures/contact.png"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  const QByteArray png = stored.readAll();
  // The expected image comes from the platform's own decoder and is then checked against Qt's
  // reader.
  const QImage expected = platform::decode_png(png);
  ASSERT_FALSE(expected.isNull());
  // The picture is 77 by 22, the same size as 按钮1's place in the about window layout.
  EXPECT_EQ(expected.size(), QSize(77, 22));
  // The same pixels as Qt's own PNG reader gives for the stored picture.
  EXPECT_EQ(expected.convertToFormat(QImage::Format_RGBA8888),
            QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGBA8888));

  // The process id in the file name keeps test runs from sharing one damaged file.
  const QString damaged_file = QDir::temp().filePath(
      QStringLiteral("velmora_%1_damaged.png").arg(QCoreApplication::applicationPid()));
  QFile damaged(damaged_file);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // Only the first half of the PNG bytes is written, so decoding cannot complete.
  damaged.write(png.left(png.size() / 2));
  damaged.close();
  const QString about_damaged = altered_layout(
      ":/layouts/about_window.ui", ":/pictures/contact.png", damaged_file, "about_damaged.ui");
  struct Case {
    const char* what;
    QString layout;
    bool pictured;
  };
  for (const Case& c : {Case{"stored picture", ":/layouts/about_window.ui", true},
                        Case{"truncated picture", about_damaged, false}}) {
    SCOPED_TRACE(c.what);
    // A fresh platform is built for each case, so the about window comes from that case's layout.
    make_platform({{"main_window", ":/layouts/main_window.ui"}, {"about_window", c.layout}});
    open_main_window();
    // Passing false makes the call return while the window is still open, so it can be inspected
    // and then closed here.
    ASSERT_TRUE(platform_->load_window(recording_layout("about_window", {}), std::nullopt, false));
    QWidget* window = platform_->window("about_window");
    auto* button = window->findChild<platform::PictureButton*>(QStringLiteral("按钮1"));
    ASSERT_NE(button, nullptr);
    // A picture that fails to decode leaves the button with a null image; loading the window still
    // succeeds.
    EXPECT_EQ(button->image().isNull(), !c.pictured);
    if (c.pictured) {
      EXPECT_EQ(button->image(), expected);
    }
    const QImage shown = window->grab().toImage();  // drawing it must not fail either way
    EXPECT_FALSE(shown.isNull());
    window->close();
  }
  QFile::remove(damaged_file);
}
