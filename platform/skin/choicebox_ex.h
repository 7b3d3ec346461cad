#pragma once
// A painted check box of the skin: a rounded box that fills with the accent and shows a tick
// when checked, its caption to the right. Its change is raised after it toggles (toggled).

#include <QAbstractButton>

namespace platform::skin {

class ChoiceboxEx : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ChoiceboxEx(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace platform::skin
