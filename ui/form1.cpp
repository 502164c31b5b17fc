#include "ui/form1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include "config/configuration.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/export_commands.h"
#include "ui/font_fit.h"
#include "ui/info_window.h"
#include "ui/satellite_picture.h"
#include "ui/twips.h"
#include "ui/window_colours.h"

namespace pelix3 {
namespace {

const QString kTitle = QStringLiteral("Pelix-3 Telemetry Decoder (QX9ZZ)   * BETA *");
constexpr int kClientWidth = 719;  // 10785 x 9810 twips
constexpr int kClientHeight = 654;
constexpr double kWindowFontPoints = 8.25;
constexpr double kFrameCaptionPoints = 9.75;

// The tab container whose rows are placed in the container's own coordinates,
// tab strip included: each page is offset by where the container puts it.
class ChannelTabs : public QTabWidget {
 public:
  using QTabWidget::QTabWidget;
  QPoint PageOrigin() const {
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).topLeft();
  }
};

char DecimalPointOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? point[0].toLatin1() : '.';
}

void SetColours(QWidget* widget, const QColor& base, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::Text, text);
  widget->setPalette(palette);
}

QLineEdit* ReadOnlyField(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  field->setGeometry(geometry);
  return field;
}

// The window's font, narrowed where needed so that every channel caption
// fits beside its option button's indicator.
QFont CaptionsFittingFont(const QFont& font) {
  QRadioButton probe(QStringLiteral("X"));
  probe.setFont(font);
  const int indicator =
      probe.sizeHint().width() - QFontMetrics(font).horizontalAdvance(probe.text());
  const int room = TwipsToPixels(2055) - indicator;
  return NarrowedToFit(font, [room](const QFontMetrics& metrics) {
    for (const ChannelSpec& spec : ChannelTable) {
      const auto caption =
          QString::fromLatin1(spec.caption.data(), static_cast<qsizetype>(spec.caption.size()));
      if (metrics.horizontalAdvance(caption) > room) return false;
    }
    return true;
  });
}

template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

Form1::Form1(const QString& programDirectory, OperatorDialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kTitle);
  setWindowIcon(ProgramIcon());
  // A fixed single border: a close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont windowFont = font();
  windowFont.setPointSizeF(kWindowFontPoints);
  setFont(windowFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, BackColour);
  setPalette(palette);
  decimalPoint_ = DecimalPointOf(QLocale());

  CreateMenus();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  Line1 = Named(new QFrame(client), QStringLiteral("Line1"));
  Line1->setFrameShape(QFrame::HLine);
  Line1->setFrameShadow(QFrame::Plain);
  Line1->setGeometry(0, 0, TwipsToPixels(10800), 1);
  CreateChannelPanel(client);
  CreateChartFrame(client);
  CreateBottomRow(client);

  // The start-up sequence.
  InitChannelCaptions();
  imageDir_ = programDirectory.endsWith(QLatin1Char('/')) ? programDirectory
                                                          : programDirectory + QLatin1Char('/');
  // The snapshot's off-screen buffer: never shown, always over the client area.
  Picture2 = Named(new QLabel(client), QStringLiteral("Picture2"));
  Picture2->setGeometry(TwipsRect(14040, 120, 1095, 375));
  Picture2->hide();
  ApplyConfiguration(programDirectory);

  setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

Form1::~Form1() {
  delete info_;
}  // it has no owner of its own

void Form1::CreateMenus() {
  MnuFile = Named(menuBar()->addMenu(QStringLiteral("File")), QStringLiteral("MnuFile"));
  MenuFileOpen = Named(MnuFile->addAction(QStringLiteral("Open")), QStringLiteral("MenuFileOpen"));
  MenuFileExit = Named(MnuFile->addAction(QStringLiteral("Exit")), QStringLiteral("MenuFileExit"));
  MnuSettings =
      Named(menuBar()->addMenu(QStringLiteral("TLM File")), QStringLiteral("MnuSettings"));
  WriteCSVFile = Named(MnuSettings->addAction(QStringLiteral("Write CSV File")),
                       QStringLiteral("WriteCSVFile"));
  WriteTLMFile = Named(MnuSettings->addAction(QStringLiteral("Write TLM File")),
                       QStringLiteral("WriteTLMFile"));
  // A menu without items is itself a command.
  MnuInfo = Named(menuBar()->addAction(QStringLiteral("Info")), QStringLiteral("MnuInfo"));

  connect(MenuFileOpen, &QAction::triggered, this, &Form1::MenuFileOpenClick);
  connect(MenuFileExit, &QAction::triggered, this, &Form1::MenuFileExitClick);
  connect(MnuInfo, &QAction::triggered, this, &Form1::MnuInfoClick);
  connect(WriteCSVFile, &QAction::triggered, this, [this] { WriteCsvCommand(*this); });
  connect(WriteTLMFile, &QAction::triggered, this, [this] { WriteTlmCommand(*this); });
}

void Form1::CreateChannelPanel(QWidget* client) {
  auto* tabs = new ChannelTabs(client);
  SSTab1 = Named(tabs, QStringLiteral("SSTab1"));
  SSTab1->setGeometry(TwipsRect(120, 240, 10575, 3975));
  std::array<QWidget*, ChannelTabCaptions.size()> pages{};
  for (size_t t = 0; t < pages.size(); ++t) {
    pages[t] = new QWidget;
    pages[t]->setObjectName(QStringLiteral("SSTab1_page%1").arg(t));
    SSTab1->addTab(pages[t],
                   QString::fromLatin1(ChannelTabCaptions[t].data(),
                                       static_cast<qsizetype>(ChannelTabCaptions[t].size())));
  }
  SSTab1->setCurrentIndex(StartTab);
  SSTab1->setFont(CaptionsFittingFont(font()));

  Option1Group = new QButtonGroup(this);
  Option1Group->setObjectName(QStringLiteral("Option1Group"));
  const QPoint origin = tabs->PageOrigin();
  for (const ChannelPlace& place : ChannelLayout) {
    const int i = place.channel;
    QWidget* page = pages[static_cast<size_t>(place.tab)];
    const auto at = [&](int x, int width, int height) {
      return TwipsRect(x, place.y, width, height).translated(-origin);
    };
    Option1[i] = Named(new QRadioButton(page), QStringLiteral("Option1_%1").arg(i));
    Option1[i]->setGeometry(at(place.x, 2055, 255));
    Option1Group->addButton(Option1[i], i);
    Text1[i] = ReadOnlyField(page, QStringLiteral("Text1_%1").arg(i),
                             at(place.x + ValueFieldOffset, 735, 285));
    SetColours(
        Text1[i], BackColour,
        i == DimmedValueChannel ? DimmedValueColour : Text1[i]->palette().color(QPalette::Text));
    Label2[i] = Named(new QLabel(page), QStringLiteral("Label2_%1").arg(i));
    Label2[i]->setGeometry(at(place.x + UnitLabelOffset, 375, 255));
  }
  connect(Option1Group, &QButtonGroup::idClicked, this, &Form1::SelectChannel);
}

void Form1::CreateChartFrame(QWidget* client) {
  Frame1 = Named(new QGroupBox(client), QStringLiteral("Frame1"));
  Frame1->setGeometry(TwipsRect(120, 4320, 10575, 4935));
  QFont captionFont = font();
  captionFont.setPointSizeF(kFrameCaptionPoints);
  captionFont.setBold(true);
  Frame1->setFont(captionFont);
  // The frame's children keep the window's font: weight given explicitly, as
  // an unset property would be inherited from the bold caption font.
  QFont plainFont = font();
  plainFont.setBold(false);

  MSChart1 = Named(new ChannelChart(Frame1), QStringLiteral("MSChart1"));
  MSChart1->setGeometry(TwipsRect(120, 240, 10335, 4575));
  MSChart1->setToolTip(QStringLiteral("graphical value"));
  MSChart1->setFont(plainFont);
  // "B" lies over the chart's lower right corner.
  Check1 = Named(new QCheckBox(QStringLiteral("B"), Frame1), QStringLiteral("Check1"));
  Check1->setGeometry(TwipsRect(9960, 4560, 375, 255));
  Check1->setFont(plainFont);
  Check1->setAutoFillBackground(true);
  Check1->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));  // room for the "B"
  Check1->setChecked(true);
  Check1->raise();
  connect(Check1, &QCheckBox::clicked, this, &Form1::Check1Click);
}

void Form1::CreateBottomRow(QWidget* client) {
  Command1 = Named(new QPushButton(QStringLiteral("S"), client), QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(120, 9360, 495, 315));
  connect(Command1, &QPushButton::clicked, this, [this] { SnapshotCommand(*this); });

  Text4 = ReadOnlyField(client, QStringLiteral("Text4"), TwipsRect(720, 9360, 7455, 285));
  Text4->setFrame(false);
  SetColours(Text4, BackColour, StatusTextColour);

  Text2 = ReadOnlyField(client, QStringLiteral("Text2"), TwipsRect(8280, 9360, 975, 285));
  Text2->setFrame(false);
  Text2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetColours(Text2, BackColour, palette().color(QPalette::WindowText));

  HScroll1 = Named(new QScrollBar(Qt::Horizontal, client), QStringLiteral("HScroll1"));
  HScroll1->setGeometry(TwipsRect(9360, 9360, 1335, 375));
  HScroll1->setRange(1, 32767);  // until the first file sets it
  HScroll1->setValue(1);
  HScroll1->setSingleStep(1);
  HScroll1->setPageStep(1);
  HScroll1->setTracking(false);  // the frame follows the thumb when it is released
  HScroll1->setEnabled(false);
  connect(HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1Change);

  // The chosen logs; lies right of the client area and is never seen.
  List3 = Named(new QListWidget(client), QStringLiteral("List3"));
  List3->setGeometry(TwipsRect(11640, 120, 2295, 450));
  List3->hide();
}

void Form1::ApplyConfiguration(const QString& programDirectory) {
  const Configuration configuration =
      ReadConfigurationFile(QFile::encodeName(programDirectory).toStdString());
  if (configuration.imageDir) imageDir_ = QFile::decodeName(configuration.imageDir->c_str());
  if (configuration.snapshotButtonShown) Command1->setVisible(*configuration.snapshotButtonShown);
}

void Form1::InitChannelCaptions() {
  for (int i = 0; i < ChannelCount; ++i) {
    const std::string_view caption = ChannelTable[static_cast<size_t>(i)].caption;
    Option1[i]->setText(
        QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
  }
  for (int i = 0; i < ChannelCount; ++i) {
    const std::string_view unit = ChannelTable[static_cast<size_t>(i)].unit;
    Label2[i]->setText(QString::fromLatin1(unit.data(), static_cast<qsizetype>(unit.size())));
  }
}

void Form1::SetFieldColour(int channel, const QColor& colour) {
  QPalette palette = Text1[channel]->palette();
  if (palette.color(QPalette::Base) == colour) return;
  palette.setColor(QPalette::Base, colour);
  Text1[channel]->setPalette(palette);
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Picture2->setGeometry(centralWidget()->rect());
}

}  // namespace pelix3
