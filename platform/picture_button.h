#pragma once
// A push button that shows a picture, centred, in place of its caption. The layout names the
// picture's resource; the window builder decodes it and hands the image over. Without an image
// the button draws nothing.

#include <QAbstractButton>
#include <QImage>

namespace platform {

class PictureButton : public QAbstractButton {
  Q_OBJECT
  Q_PROPERTY(QString picture READ picture WRITE setPicture)

 public:
  explicit PictureButton(QWidget* parent = nullptr);
  QString picture() const { return picture_; }
  void setPicture(const QString& resource) { picture_ = resource; }
  const QImage& image() const { return image_; }
  void setImage(const QImage& image);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString picture_;
  QImage image_;
};

}  // namespace platform
