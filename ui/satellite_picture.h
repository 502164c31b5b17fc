#pragma once
// A drawing of the Pelix-3 satellite: a small cube-shaped body with its two
// solar wings unfolded and its antennas out, on white. Drawn by the program
// itself, for the Info window and as the windows' icon.

#include <QIcon>
#include <QImage>
#include <QSize>

namespace pelix3 {

inline const QSize kSatelliteSize(293, 267);

QImage SatellitePicture();
QIcon ProgramIcon();

}  // namespace pelix3
