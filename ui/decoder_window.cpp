#include "ui/decoder_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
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
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabWidget>

#include "config/start_settings.h"
#include "frame_keys.h"
#include "keyboard_focus.h"
#include "satellite_picture.h"
#include "status_line.h"
#include "twips.h"
#include "ui/archive_keeper.h"
#include "ui/archive_open_command.h"
#include "ui/channel_chart.h"
#include "ui/channel_layout.h"
#include "ui/channel_panel.h"
#include "ui/command_guard.h"
#include "ui/control_names.h"
#include "ui/export_commands.h"
#include "ui/follow.h"
#include "ui/font_fit.h"
#include "ui/history_window.h"
#include "ui/info_and_exit.h"
#include "ui/info_window.h"
#include "ui/local_path.h"
#include "ui/open_command.h"
#include "ui/snapshot.h"
#include "ui/value_field.h"
#include "ui/window_colours.h"

namespace pelix3 {
namespace {

const QString kTitle = QStringLiteral("Pelix-3 Telemetry Decoder (QX9ZZ)   * BETA *");
// 10785 x 9810 twips as designed, widened for the value fields.
constexpr int kClientWidth = TwipsToPixels(10785 + kWindowWidening);
constexpr int kClientHeight = 654;
constexpr double kWindowFontPoints = 8.25;
// What a window manager's frame usually takes: a title bar and a border.
constexpr int kFrameTitle = 32;
constexpr int kFrameBorder = 4;
// The frame counter is wider than designed by this much, taken from the
// status line.
constexpr int kCounterWidening = 525;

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

// A read-only field: a QLineEdit, or the value field that marks limits.
template <typename Field = QLineEdit>
Field* ReadOnlyField(QWidget* parent, const QString& name, const QRect& geometry) {
  auto* field = new Field(parent);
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

DecoderWindow::DecoderWindow(const QString& programDirectory, OperatorDialogs& dialogs,
                             FollowClock& followClock)
    : dialogs_(dialogs),
      follower_(new LogFollower(
          [this](const DecodeLog& decode) {
            // The pass empties the value fields before it fills them again:
            // the window shows only the result.
            setUpdatesEnabled(false);
            const auto show = qScopeGuard([this] { setUpdatesEnabled(true); });
            // The chart keeps its zoom and pan over the frames that came.
            const ChartView view = channelPanel_->ChartViewShown();
            const bool reloaded = ReloadLogs(session_, *this, decode);
            if (reloaded) {
              channelPanel_->ShowChartView(view);
              FollowTabSigns();
              CountLimits(true);
              KeepShownLogs();
            }
            return reloaded;
          },
          followClock, FollowIntervals{}, this)) {
  setObjectName(ControlName::kWindow);
  setWindowTitle(kTitle);
  setWindowIcon(ProgramIcon());
  // A fixed single border: a close box, neither minimise nor maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont windowFont = font();
  windowFont.setPointSizeF(kWindowFontPoints);
  setFont(windowFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kBackColour);
  setPalette(palette);
  session_.decimalPoint = DecimalPointOf(QLocale());

  CreateMenus();
  clientArea_ = Named(new QWidget(this), ControlName::kClientArea);
  clientArea_->setFixedSize(kClientWidth, kClientHeight);
  clientArea_->setAutoFillBackground(true);
  // On a screen too small for the window the designed area scrolls inside
  // it; elsewhere the scroll area is never seen.
  auto* scroller = Named(new QScrollArea(this), ControlName::kClientScroller);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidget(clientArea_);
  setCentralWidget(scroller);
  topLine_ = Named(new QFrame(clientArea_), ControlName::kTopLine);
  topLine_->setFrameShape(QFrame::HLine);
  topLine_->setFrameShadow(QFrame::Plain);
  topLine_->setGeometry(0, 0, TwipsToPixels(10800 + kWindowWidening), 1);
  CreateFrameTabs(clientArea_);
  channelPanel_ = new ChannelPanel(session_, font(), clientArea_);
  for (int i = 0; i < kChannelCount; ++i) channelPanel_->AddChooser(channelButtons_[i], i);
  connect(channelPanel_, &ChannelPanel::ChannelChosen, this, &DecoderWindow::ChooseChannel);
  connect(channelPanel_, &ChannelPanel::Noted, this, &DecoderWindow::ShowStatus);
  connect(channelPanel_, &ChannelPanel::PictureAsked, this, &DecoderWindow::SaveChartPicture);
  // A frame picked in the chart is shown as if the scroll bar had been moved there.
  connect(channelPanel_, &ChannelPanel::FramePicked, this, [this](int k) {
    if (frameScrollBar_->isEnabled()) frameScrollBar_->setValue(k);
  });
  CreateBottomRow(clientArea_);
  // A step brings the frame into the chart's view; a reload leaves the view.
  connect(frameScrollBar_, &QScrollBar::valueChanged, channelPanel_,
          &ChannelPanel::BringFrameIntoView);
  QList<QLineEdit*> textFields(valueFields_.cbegin(), valueFields_.cend());
  textFields << statusLine_ << frameCounter_;
  // A page is the frames the chart shows, at least ten.
  AddFrameKeys(*this, *frameScrollBar_, textFields, [this] {
    constexpr int kSmallestPage = 10;
    return std::max(kSmallestPage, channelPanel_->Chart().FramesInView().Count());
  });
  SetUpKeyboard(scroller);

  // The start-up sequence.
  InitChannelCaptions();
  // The snapshot's off-screen buffer: never shown, always over the client area.
  snapshotPicture_ = Named(new QLabel(clientArea_), ControlName::kSnapshotPicture);
  snapshotPicture_->setGeometry(TwipsRect(14040, 120, 1095, 375));
  snapshotPicture_->hide();
  ApplyConfiguration(programDirectory);
  setAcceptDrops(true);

  FitToScreen();
}

void DecoderWindow::FitToScreen() {
  const QSize designed(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
  const QScreen* screen = this->screen();
  if (screen == nullptr) {
    setFixedSize(designed);
    return;
  }
  // The window manager's frame is not known before the window is shown:
  // room for a usual title bar and border is kept free.
  const QRect available = screen->availableGeometry();
  const QSize room = available.size() - QSize(2 * kFrameBorder, kFrameTitle + 2 * kFrameBorder);
  QSize size = designed.boundedTo(room);
  if (size != designed) {
    // Each scroll bar takes room from the other direction.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (size.width() < designed.width())
      size.rheight() = std::min(designed.height() + bar, room.height());
    if (size.height() < designed.height())
      size.rwidth() = std::min(designed.width() + bar, room.width());
  }
  setFixedSize(size);
  // Centred, and never partly off the screen.
  QRect frame(QPoint(), size + QSize(2 * kFrameBorder, kFrameTitle + 2 * kFrameBorder));
  frame.moveCenter(available.center());
  frame.moveTopLeft(
      QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
  move(frame.topLeft());
}

DecoderWindow::~DecoderWindow() {
  // They have no owner of their own.
  delete info_;
  delete history_;
}

void DecoderWindow::CreateMenus() {
  QMenu* fileMenu = Named(menuBar()->addMenu(QStringLiteral("File")), ControlName::kFileMenu);
  QAction* open = Named(fileMenu->addAction(QStringLiteral("Open")), ControlName::kOpenItem);
  QAction* follow = Named(fileMenu->addAction(QStringLiteral("Follow")), ControlName::kFollowItem);
  follow->setCheckable(true);
  followItem_ = follow;
  QAction* reload = Named(fileMenu->addAction(QStringLiteral("Reload")), ControlName::kReloadItem);
  reload->setShortcut(QKeySequence(Qt::Key_F5));
  reload->setShortcutContext(Qt::WindowShortcut);
  QAction* history =
      Named(fileMenu->addAction(QStringLiteral("History...")), ControlName::kHistoryItem);
  QAction* exit = Named(fileMenu->addAction(QStringLiteral("Exit")), ControlName::kExitItem);
  QMenu* tlmFileMenu =
      Named(menuBar()->addMenu(QStringLiteral("TLM File")), ControlName::kTlmFileMenu);
  QAction* writeCsv =
      Named(tlmFileMenu->addAction(QStringLiteral("Write CSV File")), ControlName::kWriteCsvItem);
  QAction* writeTlm =
      Named(tlmFileMenu->addAction(QStringLiteral("Write TLM File")), ControlName::kWriteTlmItem);
  tlmFileMenu->addSeparator();
  QAction* limits = tlmFileMenu->addAction(QStringLiteral("Limits..."));
  limits->setObjectName(QStringLiteral("LimitsItem"));
  // A menu without items is itself a command.
  QAction* info = Named(menuBar()->addAction(QStringLiteral("Info")), ControlName::kInfoItem);

  connect(open, &QAction::triggered, this, &DecoderWindow::OpenLogs);
  connect(follow, &QAction::triggered, this, &DecoderWindow::SetFollowing);
  connect(reload, &QAction::triggered, this, &DecoderWindow::ReloadOnce);
  connect(limits, &QAction::triggered, this, &DecoderWindow::ShowLimitsSummary);
  connect(history, &QAction::triggered, this, &DecoderWindow::ShowHistory);
  connect(exit, &QAction::triggered, this, &DecoderWindow::Exit);
  connect(info, &QAction::triggered, this, &DecoderWindow::ShowInfo);
  connect(writeCsv, &QAction::triggered, this, [this] { WriteCsvCommand(session_, *this); });
  connect(writeTlm, &QAction::triggered, this, [this] { WriteTlmCommand(session_, *this); });
}

void DecoderWindow::CreateFrameTabs(QWidget* client) {
  auto* tabs = Named(new ChannelTabs(client), ControlName::kChannelTabs);
  channelTabs_ = tabs;
  channelTabs_->setGeometry(TwipsRect(120, 240, 10575 + kWindowWidening, 3975));
  std::array<QWidget*, kChannelTabCaptions.size()> pages{};
  for (size_t t = 0; t < pages.size(); ++t) {
    pages[t] = Named(new QWidget, ControlName::ChannelTabPage(static_cast<int>(t)));
    // The pages show the window's back colour, not the style's lighter pane.
    pages[t]->setAutoFillBackground(true);
    channelTabs_->addTab(pages[t], Latin1(kChannelTabCaptions[t]));
  }
  channelTabs_->setCurrentIndex(kStartTab);
  channelTabs_->setFont(CaptionsFittingFont(font()));

  const QPoint origin = tabs->PageOrigin();
  for (const ChannelPlace& place : kChannelLayout) {
    const int i = place.channel;
    QWidget* page = pages[static_cast<size_t>(place.tab)];
    const int x = WidenedColumnX(place.x);
    const auto at = [&](int left, int width, int height) {
      return TwipsRect(left, place.y, width, height).translated(-origin);
    };
    QRadioButton* button = Named(new QRadioButton(page), ControlName::ChannelButton(i));
    button->setGeometry(at(x, 2055, 255));
    channelButtons_[i] = button;
    ValueField* field = ReadOnlyField<ValueField>(page, ControlName::ValueField(i),
                                                  at(x + kValueFieldOffset, kValueFieldWidth, 285));
    SetColours(
        field, kBackColour,
        i == kDimmedValueChannel ? kDimmedValueColour : field->palette().color(QPalette::Text));
    valueFields_[i] = field;
    unitLabels_[i] = Named(new QLabel(page), ControlName::UnitLabel(i));
    unitLabels_[i]->setGeometry(at(x + kUnitLabelOffset + kValueFieldWidening, 375, 255));
  }
}

void DecoderWindow::CreateBottomRow(QWidget* client) {
  snapshotButton_ =
      Named(new QPushButton(QStringLiteral("S"), client), ControlName::kSnapshotButton);
  snapshotButton_->setGeometry(TwipsRect(120, 9360, 495, 315));
  connect(snapshotButton_, &QPushButton::clicked, this,
          [this] { SnapshotCommand(session_, *this); });

  statusLine_ = Named(new StatusLine(client), ControlName::kStatusLine);
  // The widened window's room goes to the status line and the frame
  // counter, which shows "#10000 / 999999" whole.
  statusLine_->setGeometry(TwipsRect(720, 9360, 7455 + kWindowWidening - kCounterWidening, 285));
  statusLine_->setFrame(false);
  SetColours(statusLine_, kBackColour, kStatusTextColour);

  frameCounter_ = ReadOnlyField(
      client, ControlName::kFrameCounter,
      TwipsRect(8280 + kWindowWidening - kCounterWidening, 9360, 975 + kCounterWidening, 285));
  frameCounter_->setFrame(false);
  frameCounter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SetColours(frameCounter_, kBackColour, palette().color(QPalette::WindowText));

  frameScrollBar_ = Named(new QScrollBar(Qt::Horizontal, client), ControlName::kFrameScrollBar);
  frameScrollBar_->setGeometry(TwipsRect(9360 + kWindowWidening, 9360, 1335, 375));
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
  connect(frameScrollBar_, &QScrollBar::valueChanged, this, &DecoderWindow::ShowScrolledFrame);

  // The chosen logs; lies right of the client area and is never seen.
  fileList_ = Named(new QListWidget(client), ControlName::kFileList);
  fileList_->setGeometry(TwipsRect(11640, 120, 2295, 450));
  fileList_->hide();
}

void DecoderWindow::SetUpKeyboard(QWidget* scroller) {
  // The scroll area is no stop of its own: Tab scrolls the control it
  // reaches into view on a small screen.
  scroller->setFocusPolicy(Qt::NoFocus);
  // On each page the channel buttons first, one stop as every group of
  // option buttons is, then the value fields.
  QList<QWidget*> order{channelTabs_};
  for (int t = 0; t < channelTabs_->count(); ++t) {
    QList<QWidget*> buttons;
    QList<QWidget*> fields;
    for (int i = 0; i < kChannelCount; ++i) {
      if (valueFields_[i]->parentWidget() != channelTabs_->widget(t)) continue;
      buttons << channelButtons_[i];
      fields << valueFields_[i];
    }
    order << InReadingOrder(buttons) << InReadingOrder(fields);
  }
  // The chart takes the focus too, for the frame keys and its mark.
  auto* chart = clientArea_->findChild<ChannelChart*>();
  chart->setFocusPolicy(Qt::StrongFocus);
  order << chart << channelPanel_->BarsBox() << snapshotButton_ << statusLine_ << frameCounter_
        << frameScrollBar_;
  SetTabOrder(order);
  KeepChannelButtonsOnPage(
      QList<QAbstractButton*>(channelButtons_.cbegin(), channelButtons_.cend()));
  focusMark_ = new FocusMark(*this);
}

void DecoderWindow::ApplyConfiguration(const QString& programDirectory) {
  const std::string directory = LocalPath(programDirectory);
  const StartSettings settings = LoadStartSettings(
      directory, UserFoldersFromEnvironment(),
      LocalPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)));
  session_.programDir = directory;
  session_.imageDir = settings.imageDir;
  session_.imageDirIsPicturesFolder = settings.imageDirIsPicturesFolder;
  session_.obtEpoch = settings.obtEpoch;
  if (settings.snapshotButtonShown) snapshotButton_->setVisible(*settings.snapshotButtonShown);
  archiveKeeper_ = new ArchiveKeeper(settings.archiveFile, this);
  connect(archiveKeeper_, &ArchiveKeeper::Added, this, &DecoderWindow::NoteArchiveFailure);
  LoadLimits(settings.limitsFile);
}

void DecoderWindow::SaveChartPicture(const QString& suffix) {
  // The user's pictures folder is made by the first picture that needs it.
  if (session_.imageDirIsPicturesFolder) QDir().mkpath(FromLocal(session_.imageDir));
  const QString path = dialogs_.ChooseSavePath(this, channelPanel_->SuggestedPicturePath(suffix));
  if (!path.isEmpty()) ShowStatus(channelPanel_->SavePicture(path));
}

void DecoderWindow::InitChannelCaptions() {
  for (int i = 0; i < kChannelCount; ++i) {
    channelButtons_[i]->setText(Latin1(kChannelTable[static_cast<size_t>(i)].caption));
  }
  for (int i = 0; i < kChannelCount; ++i) {
    unitLabels_[i]->setText(Latin1(kChannelTable[static_cast<size_t>(i)].unit));
  }
}

void DecoderWindow::SetFieldColour(int channel, const QColor& colour) {
  QPalette palette = valueFields_[channel]->palette();
  if (palette.color(QPalette::Base) == colour) return;
  palette.setColor(QPalette::Base, colour);
  valueFields_[channel]->setPalette(palette);
}

void DecoderWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  snapshotPicture_->setGeometry(clientArea_->rect());
}

// The handlers of the menu items that run a command.

void DecoderWindow::OpenLogs() {
  OpenCommand(session_, *this);
  AfterOpen();
}

void DecoderWindow::OpenLogFiles(const std::vector<std::string>& logs) {
  pelix3::OpenLogFiles(session_, *this, logs);
  AfterOpen();
}

void DecoderWindow::AfterOpen() {
  // An Open refused because another command runs changed nothing; that one
  // still has its fields to fill.
  if (session_.commandRunning) return;
  FollowTabSigns();
  CountLimits(false);
  FollowOpenedLogs();
  KeepShownLogs();
}

void DecoderWindow::KeepShownLogs() {
  if (!session_.commandRunning) archiveKeeper_->Keep(session_.logs);
}

void DecoderWindow::NoteArchiveFailure(const QString& failure) {
  if (history_ != nullptr) history_->Reload();
  if (failure.isEmpty()) return;
  const QString note = QStringLiteral("not kept in the archive: ") + failure;
  const QString shown = statusLine_->text();
  ShowStatus(shown.isEmpty() ? note : shown + QStringLiteral(" - ") + note);
}

void DecoderWindow::ShowHistory() {
  if (history_ == nullptr) {
    history_ = new HistoryWindow(archiveKeeper_->ArchivePath(), session_.obtEpoch,
                                 session_.selectedChannel);
    connect(history_, &HistoryWindow::PassChosen, this, &DecoderWindow::OpenArchivedPass);
    history_->ColourByLimits(session_.limits, session_.limitsFile, *archiveKeeper_);
  }
  history_->show();
  history_->raise();
  history_->activateWindow();
}

HistoryWindow* DecoderWindow::historyWindow() const {
  return history_;
}

void DecoderWindow::OpenArchivedPass(qint64 pass) {
  // The pass is no log being written: following ends.
  if (followItem_->isChecked()) {
    followItem_->setChecked(false);
    follower_->Follow({});
  }
  pelix3::OpenArchivedPass(session_, *this, archiveKeeper_->ArchivePath(), pass);
  if (session_.commandRunning) return;
  FollowTabSigns();
  CountLimits(false);
}

void DecoderWindow::FollowOpenedLogs() {
  // Checked before the first Open, Follow takes up its logs.
  if (followItem_->isChecked() && !session_.commandRunning) follower_->Follow(session_.logs);
}

void DecoderWindow::SetFollowing(bool checked) {
  // Checked with nothing open, Follow waits for the first Open.
  if (checked && session_.logs.empty()) ShowStatus(QString::fromLatin1(kNoInputFile));
  follower_->Follow(checked ? session_.logs : std::vector<std::string>{});
  // What arrived while nobody followed shows at once.
  if (checked) follower_->ReloadNow();
}

void DecoderWindow::ReloadOnce() {
  // While a command runs the reload waits: Follow tries it again after.
  if (session_.commandRunning)
    ShowStatus(QString::fromLatin1(kBusyText));
  else if (session_.logs.empty())
    ShowStatus(QString::fromLatin1(kNoInputFile));
  follower_->ReloadNow();
}

// A drop is refused while a command runs (File/Open lets events run) or the
// window closes.
void DecoderWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!session_.commandRunning && !session_.exiting && !DroppedFiles(event->mimeData()).empty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void DecoderWindow::dropEvent(QDropEvent* event) {
  const std::vector<std::string> files = DroppedFiles(event->mimeData());
  if (session_.commandRunning || session_.exiting || files.empty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // Opened once the drop is over: the Open lets events run, which is no
  // place for the dragging program to wait in.
  QMetaObject::invokeMethod(
      this, [this, files] { OpenLogFiles(files); }, Qt::QueuedConnection);
}

void DecoderWindow::Exit() {
  ExitCommand(session_, *this);
}

void DecoderWindow::ShowInfo() {
  InfoCommand(info_, *this);
}

InfoWindow* DecoderWindow::infoWindow() const {
  return info_;
}

// What the commands ask of the window.

void DecoderWindow::ShowStatus(const QString& text) {
  statusLine_->ShowText(text);
}

void DecoderWindow::ClearValueFields() {
  for (int i = 0; i < kChannelCount; ++i) SetValueText(i, QString());
  // The tabs' signs wait for the frame shown next: an Open clears the fields
  // before its pause and shows its first frame at the end, which mostly
  // brings the same signs back.
  ShowLimitMarks(0);
}

void DecoderWindow::SetValueText(int channel, const QString& text) {
  QLineEdit* field = valueFields_[channel];
  wholeTextFonts_.Show(*field, text);
  field->setCursorPosition(0);  // should the text still not fit, its start shows
  const QString caption = channelButtons_[channel]->text();
  const QString unit = unitLabels_[channel]->text();
  field->setToolTip(text.isEmpty()   ? caption
                    : unit.isEmpty() ? caption + QStringLiteral(": ") + text
                                     : caption + QStringLiteral(": ") + text + u' ' + unit);
}

void DecoderWindow::ShowLogList(const std::vector<std::string>& logs) {
  fileList_->clear();
  for (const std::string& log : logs) fileList_->addItem(FromLocal(log));
}

void DecoderWindow::ShowBusy() {
  setCursor(Qt::WaitCursor);
}

int32_t DecoderWindow::FramePosition() const {
  return frameScrollBar_->value();
}

ReportRow DecoderWindow::PanelTexts(int channel) const {
  return {EightBit(channelButtons_[channel]->text()), EightBit(valueFields_[channel]->text()),
          EightBit(unitLabels_[channel]->text())};
}

QImage DecoderWindow::CaptureClientArea() {
  QList<QWidget*> hidden{channelPanel_->BarsBox(), snapshotButton_};
  // The focus mark is the operator's, not the window's: never in the picture.
  if (focusMark_) hidden << focusMark_;
  return CopyClientArea(*clientArea_, hidden);
}

bool DecoderWindow::IsShown() const {
  return isVisible();
}

void DecoderWindow::KeepSnapshot(const QImage& picture) {
  snapshotPicture_->setPixmap(QPixmap::fromImage(picture));
}

void DecoderWindow::CloseWindows() {
  if (info_ != nullptr) info_->close();
  if (history_ != nullptr) history_->close();
  hide();
}

FileChoice DecoderWindow::ChooseLogFiles() {
  // The folder of the last log, else the home folder.
  const QString lastFolder =
      session_.logs.empty() ? QString() : QFileInfo(FromLocal(session_.logs.back())).absolutePath();
  return dialogs_.ChooseLogFiles(
      this, !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath());
}

void DecoderWindow::ShowMessage(const QString& title, const QString& text) {
  dialogs_.ShowMessage(this, title, text);
}

void DecoderWindow::ShowInformation(const QString& title, const QString& text) {
  dialogs_.ShowInformation(this, title, text);
}

}  // namespace pelix3
