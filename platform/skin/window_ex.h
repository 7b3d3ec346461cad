#pragma once
// The skin's window frame: it covers its whole window and draws the border, a title bar with
// the title in the frame's own font, a small emblem and the minimise and close buttons. The window
// is moved by dragging the title bar.

#include <QPoint>
#include <QWidget>

namespace platform::skin {

class TitleBarButton;

class WindowEx : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString title READ title WRITE setTitle)

 public:
  static constexpr int kTitleBarHeight = 28;

  explicit WindowEx(QWidget* parent = nullptr);
  QString title() const { return title_; }
  void setTitle(const QString& title);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paint_title_bar(class QPainter& painter) const;
  QString title_;
  TitleBarButton* minimise_;
  TitleBarButton* close_;
  bool manual_move_ = false;
  QPoint grab_offset_;
};

}  // namespace platform::skin
