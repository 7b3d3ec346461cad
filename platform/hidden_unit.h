#pragma once
// Base of the layout units that are not shown (the file dialogs, the drop target): a widget
// that stays hidden, takes no input and has no size, so the layout can hold its settings.

#include <QWidget>

namespace platform {

class HiddenUnit : public QWidget {
  Q_OBJECT

 public:
  explicit HiddenUnit(QWidget* parent = nullptr) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setVisible(false);
  }
  void setVisible(bool) override { QWidget::setVisible(false); }
};

}  // namespace platform
