// The about window opened from the main window's link, with the real handlers.

#include <QTest>
#include <QTimer>

#include "app/about_window.h"
#include "window_fixture.h"

TEST_F(WindowTest, LinkPressOpensTheAboutWindowModallyAndItsButtonTheContactLink) {
  QWidget* link = unit<QWidget>("超级链接框2");
  ASSERT_NE(link, nullptr);
  QTest::mouseRelease(link, Qt::LeftButton);
  EXPECT_EQ(platform_->window("about_window"), nullptr);

  bool opened = false;
  bool main_enabled = true;
  QTimer::singleShot(0, [&] {
    QWidget* about = platform_->window("about_window");
    ASSERT_NE(about, nullptr);
    opened = true;
    main_enabled = main_window()->isEnabled();
    QWidget* contact = about->findChild<QWidget*>(QStringLiteral("按钮1"));
    QTest::mouseClick(contact, Qt::LeftButton);
    QTest::mouseClick(contact, Qt::LeftButton);
    about->close();
  });
  QTest::mousePress(link, Qt::LeftButton);  // returns once the about window has closed
  EXPECT_TRUE(opened);
  EXPECT_FALSE(main_enabled);
  EXPECT_TRUE(main_window()->isEnabled());
  EXPECT_EQ(platform_->window("about_window"), nullptr);
  const QString link_text = QString::fromStdString(app::contact_link());
  EXPECT_EQ(links_, (std::vector<QString>{link_text, link_text}));
  EXPECT_EQ(link_text, "https://chat.example.com/msgrd?v=3&uin=80012345&site=Mio&menu=yes");
}
