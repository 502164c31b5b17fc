// The chart as a picture for reports: its caption above it, its axes named,
// drawn as a PNG, or as SVG or PDF that keep lines and texts as such.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "export/file_writer.h"
#include "frame_mark.h"
#include "ui/channel_chart.h"
#include "ui/local_path.h"

namespace pelix3 {

namespace {

// PNG pictures and the clipboard's have twice the screen's pixels.
constexpr double kPictureScale = 2.0;
constexpr double kCaptionScale = 1.25;
constexpr double kPointsPerPixel = 72.0 / 96.0;

}  // namespace

// While it lives, the chart carries its caption as a title and names its
// axes, and its hover read-out and the mark of the frame shown are hidden.
class ChartPictureLayout {
 public:
  explicit ChartPictureLayout(ChannelChart& chart) : chart_(chart) {
    QFont font = chart.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * kCaptionScale);
    chart.plotLayout()->insertRow(0);
    title_ = new QCPTextElement(&chart, chart.caption_, font);
    chart.plotLayout()->addElement(0, 0, title_);
    labels_ = {chart.xAxis->label(), chart.yAxis->label(), chart.yAxis2->label()};
    const QVector<QString> units = chart.Units();
    chart.xAxis->setLabel(chart.axisMode_ == FrameAxis::Utc && chart.HasTimes()
                              ? QStringLiteral("UTC")
                              : QStringLiteral("Frame"));
    chart.yAxis->setLabel(units.isEmpty() ? QString() : units.front());
    if (chart.yAxis2->visible()) chart.yAxis2->setLabel(units.back());
    readOutShown_ = chart.readOut_->visible();
    chart.readOut_->setVisible(false);
    chart.mark_->setVisible(false);
  }
  ~ChartPictureLayout() {
    chart_.plotLayout()->remove(title_);
    chart_.plotLayout()->simplify();
    chart_.xAxis->setLabel(labels_[0]);
    chart_.yAxis->setLabel(labels_[1]);
    chart_.yAxis2->setLabel(labels_[2]);
    chart_.readOut_->setVisible(readOutShown_);
    chart_.mark_->setVisible(true);
    chart_.replot(QCustomPlot::rpQueuedReplot);
  }
  ChartPictureLayout(const ChartPictureLayout&) = delete;
  ChartPictureLayout& operator=(const ChartPictureLayout&) = delete;

 private:
  ChannelChart& chart_;
  QCPTextElement* title_;
  std::array<QString, 3> labels_;
  bool readOutShown_;
};

namespace {

// Draws chart at its own size on device, which paints vectors.
void PaintVectors(ChannelChart& chart, QPaintDevice& device) {
  QCPPainter painter(&device);
  painter.setMode(QCPPainter::pmVectorized);
  painter.setMode(QCPPainter::pmNoCaching);
  chart.toPainter(&painter, chart.width(), chart.height());
}

}  // namespace

QString ChannelChart::SavePicture(const QString& path) {
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  {
    const ChartPictureLayout layout(*this);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) {
      QPdfWriter pdf(&bytes);
      pdf.setCreator(QApplication::applicationName());
      pdf.setTitle(caption_);
      pdf.setResolution(96);
      pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(width(), height()) * kPointsPerPixel,
                                              QPageSize::Point, QString(), QPageSize::ExactMatch),
                                    QPageLayout::Portrait, QMarginsF()));
      PaintVectors(*this, pdf);
    } else if (suffix == QStringLiteral("svg")) {
      QSvgGenerator svg;
      svg.setOutputDevice(&bytes);
      svg.setTitle(caption_);
      svg.setSize(size());
      svg.setViewBox(rect());
      svg.setResolution(96);
      PaintVectors(*this, svg);
    } else {
      toPixmap(0, 0, kPictureScale).save(&bytes, "PNG");
    }
  }
  const QByteArray& data = bytes.data();
  return QString::fromStdString(
      WriteFileReplacing(LocalPath(path), {data.constData(), static_cast<size_t>(data.size())}));
}

void ChannelChart::CopyPicture() {
  QImage picture;
  {
    const ChartPictureLayout layout(*this);
    picture = toPixmap(0, 0, kPictureScale).toImage();
  }
  QApplication::clipboard()->setImage(picture);
}

}  // namespace pelix3
