#pragma once
// The design's name of every control of the main window (and of the Info
// window, below), used as its objectName: the one place where a reader of the design finds a
// control, and where tests look controls up. The channel panel's controls are arrays in the design;
// each element is named "<array>_<channel>".

#include <QString>

namespace pelix3::ControlName {

inline constexpr char Window[] = "Form1";

// Menus and their items.
inline constexpr char FileMenu[] = "MnuFile";
inline constexpr char OpenItem[] = "MenuFileOpen";
inline constexpr char FollowItem[] = "MenuFileFollow";  // an addition: follows a log being written
inline constexpr char ExitItem[] = "MenuFileExit";
inline constexpr char TlmFileMenu[] = "MnuSettings";
inline constexpr char WriteCsvItem[] = "WriteCSVFile";
inline constexpr char WriteTlmItem[] = "WriteTLMFile";
inline constexpr char InfoItem[] = "MnuInfo";

// The client area.
inline constexpr char ClientArea[] = "client";
inline constexpr char TopLine[] = "Line1";
inline constexpr char ChannelTabs[] = "SSTab1";
inline constexpr char ChannelButtonGroup[] = "Option1Group";
inline constexpr char ChartFrame[] = "Frame1";
inline constexpr char Chart[] = "MSChart1";
inline constexpr char BarsCheckBox[] = "Check1";
inline constexpr char SnapshotButton[] = "Command1";
inline constexpr char StatusLine[] = "Text4";
inline constexpr char FrameCounter[] = "Text2";
inline constexpr char FrameScrollBar[] = "HScroll1";
inline constexpr char FileList[] = "List3";
inline constexpr char SnapshotPicture[] = "Picture2";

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

inline constexpr char Window[] = "Info";
inline constexpr char Title[] = "Label1";
inline constexpr char Beta[] = "Label9";
inline constexpr char CallSign[] = "Label8";
inline constexpr char VersionFrame[] = "Frame1";
inline constexpr char Version[] = "Label2";
inline constexpr char Picture[] = "Image1";
inline constexpr char Disclaimer[] = "Label11";

}  // namespace pelix3::InfoControlName
