#include "platform/layout_loader.h"

#include <functional>
#include <map>

#include "platform/file_dialog.h"
#include "platform/link_label.h"
#include "platform/picture_button.h"
#include "platform/skin/button_ex.h"
#include "platform/skin/choicebox_ex.h"
#include "platform/skin/window_ex.h"

namespace platform {
namespace {

using Factory = std::function<QWidget*(QWidget*)>;

template <typename T>
Factory make() {
  return [](QWidget* parent) { return new T(parent); };
}

const std::map<QString, Factory>& our_classes() {
  static const std::map<QString, Factory> classes{
      {QStringLiteral("WindowEx"), make<skin::WindowEx>()},
      {QStringLiteral("ButtonEx"), make<skin::ButtonEx>()},
      {QStringLiteral("ChoiceboxEx"), make<skin::ChoiceboxEx>()},
      {QStringLiteral("LinkLabel"), make<LinkLabel>()},
      {QStringLiteral("PictureButton"), make<PictureButton>()},
      {QStringLiteral("FileDialog"), make<FileDialog>()},
  };
  return classes;
}

}  // namespace

LayoutLoader::LayoutLoader(QObject* parent) : QUiLoader(parent) {
  // The layouts use Qt's widgets and our own classes only: no designer plug-in is loaded.
  clearPluginPaths();
}

QWidget* LayoutLoader::createWidget(const QString& class_name, QWidget* parent,
                                    const QString& name) {
  const auto found = our_classes().find(class_name);
  if (found == our_classes().end()) return QUiLoader::createWidget(class_name, parent, name);
  QWidget* widget = found->second(parent);
  widget->setObjectName(name);
  return widget;
}

}  // namespace platform
