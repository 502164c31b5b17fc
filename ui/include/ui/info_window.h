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

class InfoWindow : public QWidget {
  Q_OBJECT

 public:
  InfoWindow();

 private:
  // Each named as in the design (InfoControlName), where tests find it.
  QLabel* title_;
  QLabel* beta_;
  QLabel* callSign_;
  QFrame* versionFrame_;  // holds the version
  QLabel* version_;
  QLabel* picture_;  // the satellite
  QLabel* disclaimer_;
};

}  // namespace pelix3
