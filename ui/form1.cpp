#include "ui/form1.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include "config/start_settings.h"
#include "frame_keys.h"
#include "satellite_picture.h"
#include "twips.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/control_names.h"
#include "ui/export_commands.h"
#include "ui/follow.h"
#include "ui/font_fit.h"
#include "ui/info_and_exit.h"
#include "ui/info_window.h"
#include "ui/local_path.h"
#include "ui/open_command.h"
#include "ui/snapshot.h"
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

// The panel's texts came from the channel table's 8-bit text; files carry
// them back in that form.
std::string EightBit(const QString& text) {
  return text.toLatin1().toStdString();
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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
    for (const ChannelSpec& spec : kChannelTable) {
      if (metrics.horizontalAdvance(Latin1(spec.caption)) > room) return false;
    }
    return true;
  });
}

// The local files among dropped URLs, in their order.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files.push_back(LocalPath(url.toLocalFile()));
  }
  return files;
}

template <typename Control>
Control* Named(Control* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

Form1::Form1(const QString& programDirectory, OperatorDialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(ControlName::Window);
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
  session_.decimalPoint = DecimalPointOf(QLocale());

  CreateMenus();
  clientArea_ = Named(new QWidget(this), ControlName::ClientArea);
  clientArea_->setFixedSize(kClientWidth, kClientHeight);
  clientArea_->setAutoFillBackground(true);
  setCentralWidget(clientArea_);
  topLine_ = Named(new QFrame(clientArea_), ControlName::TopLine);
  topLine_->setFrameShape(QFrame::HLine);
  topLine_->setFrameShadow(QFrame::Plain);
  topLine_->setGeometry(0, 0, TwipsToPixels(10800), 1);
  CreateChannelPanel(clientArea_);
  CreateChartFrame(clientArea_);
  CreateBottomRow(clientArea_);
  QList<QLineEdit*> textFields(valueFields_.cbegin(), valueFields_.cend());
  textFields << statusLine_ << frameCounter_;
  AddFrameKeys(*this, *frameScrollBar_, textFields);

  // The start-up sequence.
  InitChannelCaptions();
  // The snapshot's off-screen buffer: never shown, always over the client area.
  snapshotPicture_ = Named(new QLabel(clientArea_), ControlName::SnapshotPicture);
  snapshotPicture_->setGeometry(TwipsRect(14040, 120, 1095, 375));
  snapshotPicture_->hide();
  ApplyConfiguration(programDirectory);
  setAcceptDrops(true);

  setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

Form1::~Form1() {
  delete info_;
}  // it has no owner of its own

void Form1::CreateMenus() {
  QMenu* fileMenu = Named(menuBar()->addMenu(QStringLiteral("File")), ControlName::FileMenu);
  QAction* open = Named(fileMenu->addAction(QStringLiteral("Open")), ControlName::OpenItem);
  QAction* follow = Named(fileMenu->addAction(QStringLiteral("Follow")), ControlName::FollowItem);
  follow->setCheckable(true);
  followItem_ = follow;
  QAction* exit = Named(fileMenu->addAction(QStringLiteral("Exit")), ControlName::ExitItem);
  QMenu* tlmFileMenu =
      Named(menuBar()->addMenu(QStringLiteral("TLM File")), ControlName::TlmFileMenu);
  QAction* writeCsv =
      Named(tlmFileMenu->addAction(QStringLiteral("Write CSV File")), ControlName::WriteCsvItem);
  QAction* writeTlm =
      Named(tlmFileMenu->addAction(QStringLiteral("Write TLM File")), ControlName::WriteTlmItem);
  // A menu without items is itself a command.
  QAction* info = Named(menuBar()->addAction(QStringLiteral("Info")), ControlName::InfoItem);

  connect(open, &QAction::triggered, this, &Form1::MenuFileOpenClick);
  connect(follow, &QAction::triggered, this, &Form1::MenuFileFollowClick);
  connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this,
          &Form1::ReloadKey);
  follower_ = new LogFollower(
      [this](const DecodeLog& decode) {
        // The pass empties the value fields before it fills them again: the
        // window shows only the result.
        setUpdatesEnabled(false);
        const auto show = qScopeGuard([this] { setUpdatesEnabled(true); });
        return ReloadLogs(session_, *this, decode);
      },
      this);
  connect(exit, &QAction::triggered, this, &Form1::MenuFileExitClick);
  connect(info, &QAction::triggered, this, &Form1::MnuInfoClick);
  connect(writeCsv, &QAction::triggered, this, [this] { WriteCsvCommand(session_, *this); });
  connect(writeTlm, &QAction::triggered, this, [this] { WriteTlmCommand(session_, *this); });
}

void Form1::CreateChannelPanel(QWidget* client) {
  auto* tabs = Named(new ChannelTabs(client), ControlName::ChannelTabs);
  channelTabs_ = tabs;
  channelTabs_->setGeometry(TwipsRect(120, 240, 10575, 3975));
  std::array<QWidget*, ChannelTabCaptions.size()> pages{};
  for (size_t t = 0; t < pages.size(); ++t) {
    pages[t] = Named(new QWidget, ControlName::ChannelTabPage(static_cast<int>(t)));
    // The pages show the window's back colour, not the style's lighter pane.
    pages[t]->setAutoFillBackground(true);
    channelTabs_->addTab(pages[t], Latin1(ChannelTabCaptions[t]));
  }
  channelTabs_->setCurrentIndex(StartTab);
  channelTabs_->setFont(CaptionsFittingFont(font()));

  channelButtonGroup_ = Named(new QButtonGroup(this), ControlName::ChannelButtonGroup);
  const QPoint origin = tabs->PageOrigin();
  for (const ChannelPlace& place : ChannelLayout) {
    const int i = place.channel;
    QWidget* page = pages[static_cast<size_t>(place.tab)];
    const auto at = [&](int x, int width, int height) {
      return TwipsRect(x, place.y, width, height).translated(-origin);
    };
    QRadioButton* button = Named(new QRadioButton(page), ControlName::ChannelButton(i));
    button->setGeometry(at(place.x, 2055, 255));
    channelButtonGroup_->addButton(button, i);
    channelButtons_[i] = button;
    QLineEdit* field =
        ReadOnlyField(page, ControlName::ValueField(i), at(place.x + ValueFieldOffset, 735, 285));
    SetColours(
        field, BackColour,
        i == DimmedValueChannel ? DimmedValueColour : field->palette().color(QPalette::Text));
    valueFields_[i] = field;
    unitLabels_[i] = Named(new QLabel(page), ControlName::UnitLabel(i));
    unitLabels_[i]->setGeometry(at(place.x + UnitLabelOffset, 375, 255));
  }
  connect(channelButtonGroup_, &QButtonGroup::idClicked, this, &Form1::SelectChannel);
}

void Form1::CreateChartFrame(QWidget* client) {
  chartFrame_ = Named(new QGroupBox(client), ControlName::ChartFrame);
  chartFrame_->setGeometry(TwipsRect(120, 4320, 10575, 4935));
  QFont captionFont = font();
  captionFont.setPointSizeF(kFrameCaptionPoints);
  captionFont.setBold(true);
  chartFrame_->setFont(captionFont);
  // The border runs at half the caption's height with the caption on it, so
  // the chart below never covers it, with or without a caption.
  chartFrame_->setStyleSheet(
      QStringLiteral(
          "QGroupBox#%1 { border: 1px solid %2; margin-top: %3px; }"
          "QGroupBox#%1::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }")
          .arg(QLatin1StringView(ControlName::ChartFrame), BackColour.darker(140).name())
          .arg(QFontMetrics(captionFont).height() / 2));
  // The frame's children keep the window's font: weight given explicitly, as
  // an unset property would be inherited from the bold caption font.
  QFont plainFont = font();
  plainFont.setBold(false);

  chart_ = Named(new ChannelChart(chartFrame_), ControlName::Chart);
  chart_->setGeometry(TwipsRect(120, 240, 10335, 4575));
  chart_->setToolTip(QStringLiteral("graphical value"));
  chart_->setFont(plainFont);
  // "B" lies over the chart's lower right corner.
  barsCheckBox_ = Named(new QCheckBox(QStringLiteral("B"), chartFrame_), ControlName::BarsCheckBox);
  barsCheckBox_->setGeometry(TwipsRect(9960, 4560, 375, 255));
  barsCheckBox_->setFont(plainFont);
  barsCheckBox_->setAutoFillBackground(true);
  barsCheckBox_->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));  // room for the "B"
  barsCheckBox_->setChecked(true);
  barsCheckBox_->raise();
  chart_->KeepClearOf(barsCheckBox_->geometry().translated(-chart_->pos()));
  connect(barsCheckBox_, &QCheckBox::clicked, this, &Form1::Check1Click);
  // A frame picked in the chart is shown as if the scroll bar had been moved there.
  connect(chart_, &ChannelChart::RowPicked, this, [this](int row) {
    if (frameScrollBar_->isEnabled()) frameScrollBar_->setValue(row);
  });
}

void Form1::CreateBottomRow(QWidget* client) {
  snapshotButton_ =
      Named(new QPushButton(QStringLiteral("S"), client), ControlName::SnapshotButton);
  snapshotButton_->setGeometry(TwipsRect(120, 9360, 495, 315));
  connect(snapshotButton_, &QPushButton::clicked, this,
          [this] { SnapshotCommand(session_, *this); });

  statusLine_ = ReadOnlyField(client, ControlName::StatusLine, TwipsRect(720, 9360, 7455, 285));
  statusLine_->setFrame(false);
  SetColours(statusLine_, BackColour, StatusTextColour);

  frameCounter_ = ReadOnlyField(client, ControlName::FrameCounter, TwipsRect(8280, 9360, 975, 285));
  frameCounter_->setFrame(false);
  frameCounter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetColours(frameCounter_, BackColour, palette().color(QPalette::WindowText));

  frameScrollBar_ = Named(new QScrollBar(Qt::Horizontal, client), ControlName::FrameScrollBar);
  frameScrollBar_->setGeometry(TwipsRect(9360, 9360, 1335, 375));
  frameScrollBar_->setRange(1, 32767);  // until the first file sets it
  frameScrollBar_->setValue(1);
  frameScrollBar_->setSingleStep(1);
  frameScrollBar_->setPageStep(1);
  frameScrollBar_->setTracking(false);  // the frame follows the thumb when it is released
  frameScrollBar_->setEnabled(false);
  frameScrollBar_->setFocusPolicy(Qt::StrongFocus);  // click or Tab, then its keys
  // Left goes back and Right on; a scroll bar's controls are inverted for
  // the vertical sense of Page Up/Down, which the window's frame keys serve.
  frameScrollBar_->setInvertedControls(false);
  connect(frameScrollBar_, &QScrollBar::valueChanged, this, &Form1::HScroll1Change);

  // The chosen logs; lies right of the client area and is never seen.
  fileList_ = Named(new QListWidget(client), ControlName::FileList);
  fileList_->setGeometry(TwipsRect(11640, 120, 2295, 450));
  fileList_->hide();
}

void Form1::ApplyConfiguration(const QString& programDirectory) {
  const std::string directory = LocalPath(programDirectory);
  const StartSettings settings = LoadStartSettings(
      directory, UserFoldersFromEnvironment(),
      LocalPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
  session_.programDir = directory;
  session_.imageDir = settings.imageDir;
  session_.imageDirIsPicturesFolder = settings.imageDirIsPicturesFolder;
  if (settings.snapshotButtonShown) snapshotButton_->setVisible(*settings.snapshotButtonShown);
}

void Form1::InitChannelCaptions() {
  for (int i = 0; i < kChannelCount; ++i) {
    channelButtons_[i]->setText(Latin1(kChannelTable[static_cast<size_t>(i)].caption));
  }
  for (int i = 0; i < kChannelCount; ++i) {
    unitLabels_[i]->setText(Latin1(kChannelTable[static_cast<size_t>(i)].unit));
  }
}

void Form1::SetFieldColour(int channel, const QColor& colour) {
  QPalette palette = valueFields_[channel]->palette();
  if (palette.color(QPalette::Base) == colour) return;
  palette.setColor(QPalette::Base, colour);
  valueFields_[channel]->setPalette(palette);
}

void Form1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  snapshotPicture_->setGeometry(centralWidget()->rect());
}

// The handlers of the menu items that run a command.

void Form1::MenuFileOpenClick() {
  OpenCommand(session_, *this);
  FollowOpenedLogs();
}

void Form1::OpenLogFiles(const std::vector<std::string>& logs) {
  pelix3::OpenLogFiles(session_, *this, logs);
  FollowOpenedLogs();
}

void Form1::FollowOpenedLogs() {
  // Checked before the first Open, Follow takes up its logs.
  if (followItem_->isChecked() && !session_.opening) follower_->Follow(session_.logs);
}

void Form1::MenuFileFollowClick(bool checked) {
  follower_->Follow(checked ? session_.logs : std::vector<std::string>{});
  // What arrived while nobody followed shows at once.
  if (checked) follower_->ReloadNow();
}

void Form1::ReloadKey() {
  follower_->ReloadNow();
}

// A drop is refused while File/Open runs, as File/Open itself is then.
void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!session_.opening && !session_.exiting && !DroppedFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void Form1::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (session_.opening || session_.exiting || files.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Opened once the drop is over: the Open lets events run, which is no
  // place for the dragging program to wait in.
  QMetaObject::invokeMethod(
      this, [this, files] { OpenLogFiles(files); }, Qt::QueuedConnection);
}

void Form1::MenuFileExitClick() {
  ExitCommand(session_, *this);
}

void Form1::MnuInfoClick() {
  InfoCommand(info_, *this);
}

Info* Form1::infoWindow() const {
  return info_;
}

// What the commands ask of the window.

void Form1::ShowStatus(const QString& text) {
  statusLine_->setText(text);
}

void Form1::ClearValueFields() {
  for (int i = 0; i < kChannelCount; ++i) SetValueText(i, QString());
}

void Form1::SetValueText(int channel, const QString& text) {
  QLineEdit* field = valueFields_[channel];
  wholeTextFonts_.Show(*field, text);
  field->setCursorPosition(0);  // should the text still not fit, its start shows
  const QString caption = channelButtons_[channel]->text();
  const QString unit = unitLabels_[channel]->text();
  field->setToolTip(text.isEmpty()   ? caption
                    : unit.isEmpty() ? caption + QStringLiteral(": ") + text
                                     : caption + QStringLiteral(": ") + text + u' ' + unit);
}

void Form1::ShowLogList(const std::vector<std::string>& logs) {
  fileList_->clear();
  for (const std::string& log : logs) fileList_->addItem(FromLocal(log));
}

void Form1::ShowBusy() {
  setCursor(Qt::WaitCursor);
}

int32_t Form1::FramePosition() const {
  return frameScrollBar_->value();
}

ReportRow Form1::PanelTexts(int channel) const {
  return {EightBit(channelButtons_[channel]->text()), EightBit(valueFields_[channel]->text()),
          EightBit(unitLabels_[channel]->text())};
}

QImage Form1::CaptureClientArea() {
  return CopyClientArea(*clientArea_, {barsCheckBox_, snapshotButton_});
}

bool Form1::IsShown() const {
  return isVisible();
}

void Form1::KeepSnapshot(const QImage& picture) {
  snapshotPicture_->setPixmap(QPixmap::fromImage(picture));
}

void Form1::CloseWindows() {
  if (info_ != nullptr) info_->close();
  hide();
}

FileChoice Form1::ChooseLogFiles() {
  return dialogs_.ChooseLogFiles(this);
}

void Form1::ShowMessage(const QString& title, const QString& text) {
  dialogs_.ShowMessage(this, title, text);
}

void Form1::ShowInformation(const QString& title, const QString& text) {
  dialogs_.ShowInformation(this, title, text);
}

}  // namespace pelix3
