/*
 * Builds the fixed-size Info window from children placed at set positions: the satellite picture,
 * labels for the title, beta mark, call sign and author lines, a boxed version line and a grey
 * disclaimer. Positions are given in twips through TwipsRect and TwipsToPixels. VersionText and
 * DisclaimerText supply the two texts set last, and the disclaimer's font is narrowed until that
 * paragraph fits its label. The window is white, cannot be resized and is centred on its screen.
 */
#include "ui/info_window.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QScreen>

#include "pelix3/version.h"
#include "satellite_picture.h"
#include "twips.h"
#include "ui/control_names.h"
#include "ui/font_fit.h"
#include "ui/kept_texts.h"

namespace pelix3 {
namespace {

// The client size in pixels; the twips in the comment divide out at 15 twips a pixel: 8205 / 15 =
// 547 and 4680 / 15 = 312.
constexpr int kClientWidth = 547;  // 8205 x 4680 twips
constexpr int kClientHeight = 312;
const QColor kDisclaimerGrey(128, 128, 128);

// Makes a child label at geometry, in parent's coordinates, with the given point size and weight;
// the parent owns it and the caller may keep the pointer.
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

// Joins the program version with the release date, which is read from kReleaseDate as an ISO date
// and written in the C locale as day, full month name and year.
QString VersionText() {
  const QString version =
      QString::fromUtf8(kProgramVersion.data(), qsizetype(kProgramVersion.size()));
  const QDate released = QDate::fromString(
      QString::fromUtf8(kReleaseDate.data(), qsizetype(kReleaseDate.size())), Qt::ISODate);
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

InfoWindow::InfoWindow() {
  setObjectName(InfoControlName::kWindow);
  setWindowTitle(QStringLiteral("Info"));
  setWindowIcon(ProgramIcon());
  // A top-level window with only a title, a system menu and a close button; CustomizeWindowHint
  // drops the title bar's other buttons.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Closing deletes the window, so InfoCommand's QPointer goes null and the next Info builds a new
  // one.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kClientWidth, kClientHeight);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);

  // The picture first, so that the labels stand over its white margins.
  picture_ = new QLabel(this);
  picture_->setObjectName(InfoControlName::kPicture);
  picture_->setPixmap(QPixmap::fromImage(SatellitePicture()));
  // Placed in twips like the labels; the negative top lifts the picture's upper margin above the
  // window's edge.
  picture_->setGeometry(TwipsToPixels(3840), TwipsToPixels(-120), kSatelliteSize.width(),
                        kSatelliteSize.height());

  const double normal = 8.25;
  title_ = Label(this, InfoControlName::kTitle, QStringLiteral("Pelix-3 Telemetry Decoder"),
                 TwipsRect(120, 120, 5895, 375), 13.5);
  beta_ = Label(this, InfoControlName::kBeta, QString::fromLatin1(KeptText::kBetaRelease),
                TwipsRect(6960, 240, 1215, 255), normal, true);
  SetTextColour(beta_, Qt::red);
  callSign_ = Label(this, InfoControlName::kCallSign, QStringLiteral("QX9ZZ"),
                    TwipsRect(120, 1080, 735, 255), normal, true);
  SetTextColour(callSign_, Qt::black);
  Label(this, QStringLiteral("AuthorLine1"), tr("Written for the Pelix-3 operators"),
        TwipsRect(120, 600, 3600, 255), normal);
  Label(this, QStringLiteral("AuthorLine2"), tr("by the ground segment team"),
        TwipsRect(120, 840, 3600, 255), normal);

  versionFrame_ = new QFrame(this);
  versionFrame_->setObjectName(InfoControlName::kVersionFrame);
  versionFrame_->setFrameShape(QFrame::Box);
  versionFrame_->setFrameShadow(QFrame::Sunken);
  versionFrame_->setGeometry(TwipsRect(120, 1440, 3375, 615));
  // This rectangle is in the frame's coordinates, because the frame is the label's parent.
  version_ = Label(versionFrame_, InfoControlName::kVersion, QString(),
                   TwipsRect(120, 240, 3135, 255), normal);
  version_->setAlignment(Qt::AlignCenter);

  Label(this, QStringLiteral("AuthorLine3"), tr("Contact: the ground station's mission desk"),
        TwipsRect(120, 2280, 3600, 255), normal);
  Label(this, QStringLiteral("AuthorLine4"), tr("Reports: the project's issue tracker"),
        TwipsRect(120, 2520, 3600, 255), normal);

  disclaimer_ = Label(this, InfoControlName::kDisclaimer, QString(),
                      TwipsRect(120, 3360, 7935, 1215), normal);
  QFont arial = disclaimer_->font();
  arial.setFamily(QStringLiteral("Arial"));
  // Taken after Label has set the geometry, so room is the label's final inner area; the test lays
  // the disclaimer out word-wrapped in it and accepts a font only if the text's height fits.
  const QRect room = disclaimer_->contentsRect();
  disclaimer_->setFont(NarrowedToFit(arial, [room](const QFontMetrics& metrics) {
    return metrics.boundingRect(room, Qt::TextWordWrap, DisclaimerText()).height() <= room.height();
  }));
  disclaimer_->setWordWrap(true);
  disclaimer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetTextColour(disclaimer_, kDisclaimerGrey);

  // What the window sets each time it is created.
  version_->setText(VersionText());
  disclaimer_->setText(DisclaimerText());

  // Centred on the screen's available area; rect() already has the fixed size, so the offset is
  // right; skipped when there is no screen.
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

}  // namespace pelix3
