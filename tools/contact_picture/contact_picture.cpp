// Draws the about window's contact picture: a light-blue button face with a chat-bubble logo
// and the messaging service's name followed by "交谈". Writes an opaque 8-bit RGB PNG.

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

constexpr int kWidth = 77;
constexpr int kHeight = 22;
constexpr const char* kFontFamily = "WenQuanYi Micro Hei";
constexpr int kFontPixels = 13;
const QString kCaption = QString::fromUtf8("Mio交谈");

// clang-format off
struct Palette {
  QColor outside{0xff, 0xff, 0xff};      // the about window's white behind the corners
  QColor face_top{0xee, 0xf7, 0xff};
  QColor face_bottom{0xbf, 0xdf, 0xfa};
  QColor border{0x5b, 0x9b, 0xd5};
  QColor bubble{0x1e, 0x88, 0xe5};
  QColor bubble_dots{0xff, 0xff, 0xff};
  QColor text{0x12, 0x2b, 0x45};
};
// clang-format on

void draw_face(QPainter& painter, const Palette& colours) {
  const QRectF face(0.5, 0.5, kWidth - 1.0, kHeight - 1.0);
  QLinearGradient gradient(face.topLeft(), face.bottomLeft());
  gradient.setColorAt(0.0, colours.face_top);
  gradient.setColorAt(1.0, colours.face_bottom);
  painter.setPen(QPen(colours.border, 1.0));
  painter.setBrush(gradient);
  painter.drawRoundedRect(face, 4.0, 4.0);
}

// A rounded speech bubble with a tail at its lower left and three dots inside.
void draw_logo(QPainter& painter, const Palette& colours) {
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(4.5, 4.0, 16.0, 11.5), 5.0, 5.0);
  QPainterPath tail;
  tail.moveTo(7.0, 13.0);
  tail.lineTo(6.0, 18.5);
  tail.lineTo(12.0, 14.5);
  tail.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.bubble);
  painter.drawPath(bubble.united(tail));
  painter.setBrush(colours.bubble_dots);
  for (const double x : {8.75, 12.5, 16.25}) painter.drawEllipse(QPointF(x, 9.75), 1.3, 1.3);
}

bool draw_caption(QPainter& painter, const Palette& colours) {
  QFont font(kFontFamily);
  font.setPixelSize(kFontPixels);
  font.setHintingPreference(QFont::PreferFullHinting);
  if (QFontInfo(font).family() != kFontFamily) return false;
  painter.setFont(font);
  painter.setPen(colours.text);
  painter.drawText(QRectF(23.0, 0.0, kWidth - 25.0, kHeight), Qt::AlignCenter, kCaption);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: contact_picture OUTPUT.png\n");
    return 2;
  }
  const Palette colours;
  QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
  canvas.fill(colours.outside);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  draw_face(painter, colours);
  draw_logo(painter, colours);
  if (!draw_caption(painter, colours)) {
    std::fprintf(stderr, "the font %s is not installed\n", kFontFamily);
    return 1;
  }
  painter.end();
  // RGB888 makes the PNG colour type 2: 8-bit RGB without an alpha channel.
  if (!canvas.convertToFormat(QImage::Format_RGB888).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
