#pragma once
// A painted push button of the skin: a rounded accent face with hover and pressed looks.
// Its click is raised when the left button is released over it (QAbstractButton's clicked).

#include <QAbstractButton>

namespace platform::skin {

class ButtonEx : public QAbstractButton {
  Q_OBJECT

 public:
  explicit ButtonEx(QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform::skin
