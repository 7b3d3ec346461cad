#pragma once
// A link label: its text in the link colour, in the hover colour while the pointer is over
// it. It has no target of its own; a left-button press raises leftButtonPressed.

#include <QColor>
#include <QLabel>

namespace platform {

class LinkLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QColor linkColor READ linkColor WRITE setLinkColor)
  Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)

 public:
  explicit LinkLabel(QWidget* parent = nullptr);
  QColor linkColor() const { return link_; }
  QColor hoverColor() const { return hover_; }
  void setLinkColor(const QColor& colour);
  void setHoverColor(const QColor& colour);

 signals:
  void leftButtonPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void show_colour(const QColor& colour);
  QColor link_{0, 0, 255};
  QColor hover_{51, 153, 255};
};

}  // namespace platform
