/*
 * Runs every test under one QApplication on the offscreen platform unless one is set, with font
 * substitutes and Qt translation installed.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/application_setup.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  platform::register_font_substitutes();
  platform::install_qt_translation(application);
  return RUN_ALL_TESTS();
}
