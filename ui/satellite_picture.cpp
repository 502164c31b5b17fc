#include "satellite_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace pelix3 {
namespace {

// The wings lean back a little: each panel's far edge stands this much higher.
constexpr double kLean = 6;

// A solar panel of 4 x 6 cells between x0 and x1, its near edge at top..top+h.
void DrawPanel(QPainter& painter, double x0, double x1, double top, double height) {
  const double rise = x1 > x0 ? -kLean : kLean;
  const auto at = [&](double u, double v) {  // u, v in 0..1 across and down the panel
    return QPointF(x0 + (x1 - x0) * u, top + height * v + rise * u);
  };
  const QPolygonF outline{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
  painter.setPen(QPen(QColor(40, 40, 60), 1.2));
  painter.setBrush(QColor(28, 52, 120));
  painter.drawPolygon(outline);
  painter.setPen(QPen(QColor(120, 150, 210), 0.8));
  for (int c = 1; c < 4; ++c) painter.drawLine(at(c / 4.0, 0), at(c / 4.0, 1));
  for (int r = 1; r < 6; ++r) painter.drawLine(at(0, r / 6.0), at(1, r / 6.0));
}

void DrawAntenna(QPainter& painter, QPointF from, QPointF to) {
  painter.setPen(QPen(QColor(70, 70, 70), 1.5, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(from, to);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(70, 70, 70));
  painter.drawEllipse(to, 2.0, 2.0);
}

}  // namespace

QImage SatellitePicture() {
  QImage image(kSatelliteSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  // Antennas behind the body: one up, three down and out.
  // The lowest rows stay white: the disclaimer stands over them.
  DrawAntenna(painter, {160, 110}, {178, 36});
  DrawAntenna(painter, {122, 176}, {88, 222});
  DrawAntenna(painter, {170, 178}, {204, 222});
  DrawAntenna(painter, {146, 180}, {146, 226});

  // Booms from the body's sides to the wings.
  painter.setPen(QPen(QColor(90, 90, 90), 3));
  painter.drawLine(QPointF(110, 143), QPointF(120, 143));
  painter.drawLine(QPointF(192, 138), QPointF(206, 138));
  DrawPanel(painter, 106, 66, 114, 58);
  DrawPanel(painter, 62, 22, 114 + kLean, 58);
  DrawPanel(painter, 206, 246, 112, 58);
  DrawPanel(painter, 250, 290, 112 - kLean, 58);

  // The body: front, top and side faces of a cube wrapped in foil.
  painter.setPen(QPen(QColor(60, 50, 20), 1.2));
  painter.setBrush(QColor(212, 175, 80));
  painter.drawRect(QRectF(116, 120, 60, 60));
  painter.setBrush(QColor(236, 208, 128));
  painter.drawPolygon(QPolygonF{{116, 120}, {176, 120}, {194, 106}, {134, 106}});
  painter.setBrush(QColor(168, 132, 56));
  painter.drawPolygon(QPolygonF{{176, 120}, {194, 106}, {194, 166}, {176, 180}});
  // A small solar cell and a sensor window on the front face.
  painter.setBrush(QColor(28, 52, 120));
  painter.drawRect(QRectF(124, 128, 28, 20));
  painter.setBrush(QColor(40, 40, 40));
  painter.drawEllipse(QPointF(162, 166), 6, 6);
  painter.end();
  return image;
}

QIcon ProgramIcon() {
  // The body and the inner halves of the wings, square.
  return QIcon(
      QPixmap::fromImage(SatellitePicture()
                             .copy(56, 50, 180, 180)
                             .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace pelix3
