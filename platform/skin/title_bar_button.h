#pragma once
// A control button of the skin's title bar: minimise or close, drawn as a glyph.

#include <QAbstractButton>

namespace platform::skin {

class TitleBarButton : public QAbstractButton {
  Q_OBJECT

 public:
  enum class Glyph { minimise, close };
  TitleBarButton(Glyph glyph, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Glyph glyph_;
};

}  // namespace platform::skin
