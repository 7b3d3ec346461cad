// Start-up of the real program: a layout that lacks a unit the handlers use, and a run where no
// display can be reached.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "app/program.h"
#include "platform/application_setup.h"
#include "platform/qt_platform.h"
#include "platform/run_program.h"

TEST(StartUp, LayoutWithoutAUnitTheHandlersUseEndsWithTheFatalBox) {
  QFile stored(QStringLiteral(":/layouts/main_window.ui"));
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* unit : {"编辑框3", "单选框2", "通用对话框2"}) {
    SCOPED_TRACE(unit);
    const QString name = QString::fromUtf8(unit);
    QString text = QString::fromUtf8(stored.readAll());
    stored.seek(0);
    text.replace(QStringLiteral("name=\"%1\"").arg(name), QStringLiteral("name=\"%1x\"").arg(name));
    const QString path = folder.filePath(name + QStringLiteral(".ui"));
    QFile renamed(path);
    ASSERT_TRUE(renamed.open(QIODevice::WriteOnly));
    renamed.write(text.toUtf8());
    renamed.close();

    std::vector<QString> boxes;
    platform::PlatformHooks hooks;
    hooks.observe_message = [&boxes](const QString& box, int, const QString&) {
      boxes.push_back(box);
    };
    platform::QtPlatform platform({{"main_window", path}}, hooks);
    EXPECT_EQ(platform::run_on_platform(platform, app::program_main), -1);
    EXPECT_EQ(boxes, std::vector<QString>{
                         QStringLiteral("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n")});
    EXPECT_EQ(platform.window("main_window"), nullptr);
  }
}

TEST(StartUp, WithoutAReachableDisplayTheProgramSaysSoAndEnds) {
  for (const char* display : {"", ":9999"}) {
    SCOPED_TRACE(display);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    if (*display != '\0')
      environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELMORA_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);  // no abort
    EXPECT_EQ(program.exitCode(), 2);
    const QString said = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(said.contains(QString::fromUtf8(platform::kNeedsDesktop))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Reinstalling"))) << said.toStdString();
  }
}
