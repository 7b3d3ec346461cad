#include "platform/application_setup.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace platform {
namespace {

struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

QtMessageHandler previous_handler = nullptr;
std::vector<HeldMessage> held_messages;

void on_message_while_starting(QtMsgType type, const QMessageLogContext& context,
                               const QString& text) {
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
    std::fputs(kNeedsDesktop, stderr);
    std::_Exit(2);
  }
  const std::string category = context.category != nullptr ? context.category : "";
  if (category.starts_with("qt.qpa")) {
    held_messages.push_back({type, category, text});
    return;
  }
  previous_handler(type, context, text);
}

}  // namespace

DisplayCheck::DisplayCheck() {
  previous_handler = qInstallMessageHandler(on_message_while_starting);
}

DisplayCheck::~DisplayCheck() {
  qInstallMessageHandler(previous_handler);
  for (const HeldMessage& held : held_messages) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.c_str());
    previous_handler(held.type, context, held.text);
  }
  held_messages.clear();
}

void register_font_substitutes() {
  // The layouts ask for "微软雅黑" and "宋体"; on Linux installed CJK fonts stand in for them.
  QFont::insertSubstitutions(QStringLiteral("微软雅黑"), {QStringLiteral("WenQuanYi Micro Hei"),
                                                          QStringLiteral("Noto Sans CJK SC"),
                                                          QStringLiteral("Droid Sans Fallback")});
  QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                      QStringLiteral("Noto Serif CJK SC")});
}

void install_qt_translation(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace platform
