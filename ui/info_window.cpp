#include "ui/info_window.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>

#include "pelix3/version.h"
#include "ui/font_fit.h"
#include "ui/satellite_picture.h"
#include "ui/twips.h"

namespace pelix3 {
namespace {

constexpr int kClientWidth = 547;  // 8205 x 4680 twips
constexpr int kClientHeight = 312;
const QColor kDisclaimerGrey(128, 128, 128);

QLabel* Label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
              double points, bool bold = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(geometry);
  QFont font = label->font();
  font.setPointSizeF(points);
  font.setBold(bold);
  label->setFont(font);
  label->setAutoFillBackground(true);  // white, over the picture's margins
  return label;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

}  // namespace

QString VersionText() {
  const QString version =
      QString::fromUtf8(ProgramVersion.data(), qsizetype(ProgramVersion.size()));
  const QDate released = QDate::fromString(
      QString::fromUtf8(ReleaseDate.data(), qsizetype(ReleaseDate.size())), Qt::ISODate);
  // English month names whatever the user's locale, like every other text.
  return QStringLiteral("Version ") + version + QStringLiteral("    (") +
         QLocale::c().toString(released, QStringLiteral("d MMMM yyyy")) + QStringLiteral(")");
}

QString DisclaimerText() {
  return QStringLiteral(
      "THE PELIX-3 TELEMETRY DECODER COMES WITH NO WARRANTY WHATSOEVER, EXPRESS OR IMPLIED. "
      "NOTHING IN IT IS PROMISED TO BE CORRECT, COMPLETE OR FIT FOR ANY TASK, AND ANY VALUE IT "
      "SHOWS OR WRITES MAY BE WRONG. THE AUTHOR ACCEPTS NO LIABILITY FOR ANY LOSS OR DAMAGE, "
      "DIRECT OR INDIRECT, THAT ARISES FROM USING THIS PROGRAM, FROM ITS PERFORMANCE OR FROM "
      "BEING UNABLE TO USE IT, EVEN WHEN TOLD THAT SUCH LOSS OR DAMAGE COULD OCCUR. CHECK EVERY "
      "RESULT AGAINST OTHER SOURCES BEFORE YOU RELY ON IT.");
}

Info::Info() {
  setObjectName(QStringLiteral("Info"));
  setWindowTitle(QStringLiteral("Info"));
  setWindowIcon(ProgramIcon());
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  // The picture first, so that the labels stand over its white margins.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(QPixmap::fromImage(SatellitePicture()));
  Image1->setGeometry(TwipsToPixels(3840), TwipsToPixels(-120), SatelliteSize.width(),
                      SatelliteSize.height());

  const double normal = 8.25;
  Label1 = Label(this, QStringLiteral("Label1"), QStringLiteral("Pelix-3 Telemetry Decoder"),
                 TwipsRect(120, 120, 5895, 375), 13.5);
  Label9 = Label(this, QStringLiteral("Label9"), QStringLiteral("BETA Relase"),
                 TwipsRect(6960, 240, 1215, 255), normal, true);
  SetTextColour(Label9, Qt::red);
  Label8 = Label(this, QStringLiteral("Label8"), QStringLiteral("QX9ZZ"),
                 TwipsRect(120, 1080, 735, 255), normal, true);
  SetTextColour(Label8, Qt::black);
  Label(this, QStringLiteral("AuthorLine1"), tr("Written for the Pelix-3 operators"),
        TwipsRect(120, 600, 3600, 255), normal);
  Label(this, QStringLiteral("AuthorLine2"), tr("by the ground segment team"),
        TwipsRect(120, 840, 3600, 255), normal);

  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::Box);
  Frame1->setFrameShadow(QFrame::Sunken);
  Frame1->setGeometry(TwipsRect(120, 1440, 3375, 615));
  Label2 =
      Label(Frame1, QStringLiteral("Label2"), QString(), TwipsRect(120, 240, 3135, 255), normal);
  Label2->setAlignment(Qt::AlignCenter);

  Label(this, QStringLiteral("AuthorLine3"), tr("Contact: the ground station's mission desk"),
        TwipsRect(120, 2280, 3600, 255), normal);
  Label(this, QStringLiteral("AuthorLine4"), tr("Reports: the project's issue tracker"),
        TwipsRect(120, 2520, 3600, 255), normal);

  Label11 =
      Label(this, QStringLiteral("Label11"), QString(), TwipsRect(120, 3360, 7935, 1215), normal);
  QFont arial = Label11->font();
  arial.setFamily(QStringLiteral("Arial"));
  const QRect room = Label11->contentsRect();
  Label11->setFont(NarrowedToFit(arial, [room](const QFontMetrics& metrics) {
    return metrics.boundingRect(room, Qt::TextWordWrap, DisclaimerText()).height() <= room.height();
  }));
  Label11->setWordWrap(true);
  Label11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColour(Label11, kDisclaimerGrey);

  // What the window sets each time it is created.
  Label2->setText(VersionText());
  Label11->setText(DisclaimerText());

  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

}  // namespace pelix3
