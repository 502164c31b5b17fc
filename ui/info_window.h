#pragma once
// The Info window: the program's title, version and release date, the call
// sign, a picture of the satellite and the disclaimer. It has no owner and
// deletes itself when closed.

#include <QWidget>

class QFrame;
class QLabel;

namespace pelix3 {

// "Version 0.35    (2 August 2014)": four spaces before the date.
QString VersionText();
// One paragraph in capitals: no warranty, no liability.
QString DisclaimerText();

class Info : public QWidget {
  Q_OBJECT

 public:
  Info();

  QLabel* Label1;   // title
  QLabel* Label9;   // "BETA Relase"
  QLabel* Label8;   // call sign
  QFrame* Frame1;   // holds the version
  QLabel* Label2;   // version text
  QLabel* Image1;   // the satellite
  QLabel* Label11;  // disclaimer
};

}  // namespace pelix3
