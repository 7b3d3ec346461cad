#pragma once
// Builds widgets from a stored layout with QUiLoader, knowing our own classes by the names the
// layouts give them, without loading any designer plug-in.

#include <QUiLoader>

namespace platform {

class LayoutLoader : public QUiLoader {
  Q_OBJECT

 public:
  explicit LayoutLoader(QObject* parent = nullptr);
  QWidget* createWidget(const QString& class_name, QWidget* parent = nullptr,
                        const QString& name = QString()) override;
};

}  // namespace platform
