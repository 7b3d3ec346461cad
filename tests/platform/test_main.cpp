#include <gtest/gtest.h>

#include <QApplication>

#include "platform/run_program.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  platform::register_font_substitutes();
  return RUN_ALL_TESTS();
}
