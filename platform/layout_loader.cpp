#include "platform/layout_loader.h"

#include <QCoreApplication>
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

// QUiLoader's constructor loads every designer plug-in under the library paths at once (Qt
// Quick's among them, with its libraries), before clearPluginPaths() could stop it. The paths
// are hidden while the base is built and given back right after.
QStringList& hidden_library_paths() {
  static QStringList paths;
  return paths;
}

QObject* hiding_library_paths(QObject* parent) {
  hidden_library_paths() = QCoreApplication::libraryPaths();
  QCoreApplication::setLibraryPaths({});
  return parent;
}

}  // namespace

LayoutLoader::LayoutLoader(QObject* parent) : QUiLoader(hiding_library_paths(parent)) {
  QCoreApplication::setLibraryPaths(hidden_library_paths());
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
