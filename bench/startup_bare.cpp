// The yardstick for the program's start-up: a bare window showing one CJK label, ended at its
// first expose.
#include <QApplication>
#include <QLabel>

#include "first_expose.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QString::fromUtf8("请选择您要加/解密的文件："));
  label.show();
  return QApplication::exec();
}
