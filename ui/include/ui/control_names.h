#pragma once
// The design's name of every control of the main window (and of the Info
// window, below), used as its objectName: the one place where a reader of the design finds a
// control, and where tests look controls up. The channel panel's controls are arrays in the design;
// each element is named "<array>_<channel>".

#include <QString>

namespace pelix3::ControlName {

inline constexpr char kWindow[] = "Form1";

// Menus and their items.
inline constexpr char kFileMenu[] = "MnuFile";
inline constexpr char kOpenItem[] = "MenuFileOpen";
inline constexpr char kFollowItem[] = "MenuFileFollow";  // an addition: follows a log being written
inline constexpr char kReloadItem[] = "MenuFileReload";  // an addition: reads the logs again (F5)
inline constexpr char kHistoryItem[] = "MenuFileHistory";  // an addition: the mission archive
inline constexpr char kExitItem[] = "MenuFileExit";
inline constexpr char kTlmFileMenu[] = "MnuSettings";
inline constexpr char kWriteCsvItem[] = "WriteCSVFile";
inline constexpr char kWriteTlmItem[] = "WriteTLMFile";
inline constexpr char kInfoItem[] = "MnuInfo";

// The client area.
inline constexpr char kClientArea[] = "client";
inline constexpr char kClientScroller[] =
    "clientScroller";  // scrolls the client area on a small screen
inline constexpr char kTopLine[] = "Line1";
inline constexpr char kChannelTabs[] = "SSTab1";
inline constexpr char kChannelButtonGroup[] = "Option1Group";
inline constexpr char kChartFrame[] = "Frame1";
inline constexpr char kChart[] = "MSChart1";
inline constexpr char kBarsCheckBox[] = "Check1";
inline constexpr char kSnapshotButton[] = "Command1";
inline constexpr char kStatusLine[] = "Text4";
inline constexpr char kFrameCounter[] = "Text2";
inline constexpr char kFrameScrollBar[] = "HScroll1";
inline constexpr char kFileList[] = "List3";
inline constexpr char kSnapshotPicture[] = "Picture2";

// The channel panel: one tab page each, and per channel its option button,
// value field and unit label.
inline QString ChannelTabPage(int tab) {
  return QStringLiteral("SSTab1_page%1").arg(tab);
}
inline QString ChannelButton(int channel) {
  return QStringLiteral("Option1_%1").arg(channel);
}
inline QString ValueField(int channel) {
  return QStringLiteral("Text1_%1").arg(channel);
}
inline QString UnitLabel(int channel) {
  return QStringLiteral("Label2_%1").arg(channel);
}

}  // namespace pelix3::ControlName

// The Info window's controls, named as in its design.
namespace pelix3::InfoControlName {

inline constexpr char kWindow[] = "Info";
inline constexpr char kTitle[] = "Label1";
inline constexpr char kBeta[] = "Label9";
inline constexpr char kCallSign[] = "Label8";
inline constexpr char kVersionFrame[] = "Frame1";
inline constexpr char kVersion[] = "Label2";
inline constexpr char kPicture[] = "Image1";
inline constexpr char kDisclaimer[] = "Label11";

}  // namespace pelix3::InfoControlName
