/*
 * Holds the fixed definition of all 111 channels and the arithmetic that turns a cut field's raw
 * integer into its stored value. Each row gives a field's first bit and width, and the rows for
 * channels 0..109 follow one another with no gap or overlap from bit 1 up to bit 997. Channel 110
 * has neither a start nor a width; its value comes from FieldMagnitude over channels 100..102, not
 * from Calibrate. Several rows share a caption, such as the four ED.lastEvent rows, so a caption
 * alone does not always pick out one channel.
 */
#include "decoder/channel_table.h"

#include <algorithm>
#include <cmath>

namespace pelix3 {

// One row per channel, in channel order. Scales carry the formula's sign, so
// "-4.55051 x raw + 4428.10071" is the product of -4.55051 and raw, then plus
// the offset.
const std::array<ChannelSpec, kChannelCount> kChannelTable = {{
    // clang-format off
    {"OBT.time", "", 1, 32, Conversion::U, {}, DisplayFormat::Integer},  // 0
    {"OBT.uptime", "", 33, 32, Conversion::U, {}, DisplayFormat::Integer},  // 1
    {"TMTCM.lastTcSign", "", 65, 32, Conversion::U, {}, DisplayFormat::Integer},  // 2
    {"ED.lastEvent", "", 97, 16, Conversion::U, {}, DisplayFormat::Integer},  // 3
    {"ED.lastEvent", "", 113, 2, Conversion::U, {}, DisplayFormat::Integer},  // 4
    {"ED.lastEvent", "", 115, 14, Conversion::U, {}, DisplayFormat::Integer},  // 5
    {"ED.lastEvent", "", 129, 32, Conversion::U, {}, DisplayFormat::Integer},  // 6
    {"ED.eventCount", "", 161, 32, Conversion::U, {}, DisplayFormat::Integer},  // 7
    {"MM.mode", "", 193, 3, Conversion::U, {}, DisplayFormat::Integer},  // 8
    {"MM.commsNominal", "", 196, 1, Conversion::U, {}, DisplayFormat::Integer},  // 9
    {"MM.commsState", "", 197, 2, Conversion::U, {}, DisplayFormat::Integer},  // 10
    {"UVTRX.txAx25Rate", "", 199, 4, Conversion::U, {}, DisplayFormat::Integer},  // 11
    {"TMTCM.idleEnable", "", 203, 1, Conversion::U, {}, DisplayFormat::Integer},  // 12
    {"TMTCM.downInProgr", "", 204, 1, Conversion::U, {}, DisplayFormat::Integer},  // 13
    {"TMTCM.upInProgr", "", 205, 1, Conversion::U, {}, DisplayFormat::Integer},  // 14
    {"TMTCM.eventForward", "", 206, 1, Conversion::U, {}, DisplayFormat::Integer},  // 15
    {"TCBuffer.RXEnable", "", 207, 3, Conversion::U, {}, DisplayFormat::Boolean},  // 16
    {"TMBuffer.TXEnable", "", 210, 3, Conversion::U, {}, DisplayFormat::Boolean},  // 17
    {"OBC.bootType", "", 213, 1, Conversion::U, {}, DisplayFormat::Integer},  // 18
    {"OBC.bootCount", "", 214, 8, Conversion::U, {}, DisplayFormat::Integer},  // 19
    {"EPS.resetCount", "", 222, 8, Conversion::U, {}, DisplayFormat::Integer},  // 20
    {"EPS.watchdogEnable", "", 230, 1, Conversion::U, {}, DisplayFormat::Integer},  // 21
    {"Watchdog.enabled", "", 231, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 22
    {"DM.enabled", "", 232, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 23
    {"DM.state", "", 233, 4, Conversion::U, {}, DisplayFormat::Integer},  // 24
    {"DM.antDeplState", "", 237, 4, Conversion::U, {}, DisplayFormat::Integer},  // 25
    {"DM.arrayDeplState", "", 241, 3, Conversion::U, {}, DisplayFormat::Integer},  // 26
    {"EPS.status", "", 244, 16, Conversion::U, {}, DisplayFormat::Integer},  // 27
    {"EPS.Curr 3v3", "mA", 260, 10, Conversion::U, {CalibrationKind::Linear, -4.55051, 4428.10071}, DisplayFormat::Fixed2},  // 28
    {"EPS.Curr 5v", "mA", 270, 10, Conversion::U, {CalibrationKind::Linear, -5.05619, 4920.17964}, DisplayFormat::Fixed2},  // 29
    {"EPS.Curr Battery", "mA", 280, 10, Conversion::U, {CalibrationKind::Linear, -5.43482, 5288.61871}, DisplayFormat::Fixed2},  // 30
    {"EPS.Curr 12v", "mA", 290, 10, Conversion::U, {CalibrationKind::Linear, -1.73336, 1686.7318}, DisplayFormat::Fixed2},  // 31
    {"SA +Y Deploy Volt", "V", 300, 10, Conversion::U, {CalibrationKind::Linear, -0.03584, 32.09767}, DisplayFormat::Fixed2},  // 32
    {"SA Y Fix Volt", "V", 310, 10, Conversion::U, {CalibrationKind::Linear, -0.03584, 32.09767}, DisplayFormat::Fixed2},  // 33
    {"SA Z Fix Volt", "V", 320, 10, Conversion::U, {CalibrationKind::Linear, -0.00912, 8.72384}, DisplayFormat::Fixed2},  // 34
    {"SA -Y Deploy Volt", "V", 330, 10, Conversion::U, {CalibrationKind::Linear, -0.03584, 32.09767}, DisplayFormat::Fixed2},  // 35
    {"SA X Fix Volt", "V", 340, 10, Conversion::U, {CalibrationKind::Linear, -0.03584, 32.09767}, DisplayFormat::Fixed2},  // 36
    {"SA +X Deploy Volt", "V", 350, 10, Conversion::U, {CalibrationKind::Linear, -0.03584, 32.09767}, DisplayFormat::Fixed2},  // 37
    {"SA +Y Deploy+ Curr", "mA", 360, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 38
    {"SA Y Fix+ Curr", "mA", 370, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 39
    {"SA Z Fix+ Curr", "mA", 380, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 40
    {"SA -Y Deploy+ Curr", "mA", 390, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 41
    {"SA X Fix+ Curr", "mA", 400, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 42
    {"SA +X Deploy+ Curr", "mA", 410, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 43
    {"SA +Y Deploy- Curr", "mA", 420, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 44
    {"SA Y Fix- Curr", "mA", 430, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 45
    {"SA Z Fix- Curr", "mA", 440, 10, Conversion::U, {CalibrationKind::Linear, -0.54312, 555.61}, DisplayFormat::Fixed2},  // 46
    {"SA -Y Deploy- Curr", "mA", 450, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 47
    {"SA X Fix- Curr", "mA", 460, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 48
    {"SA +X Deploy- Curr", "mA", 470, 10, Conversion::U, {CalibrationKind::Linear, -0.575, 588.22}, DisplayFormat::Fixed2},  // 49
    {"BAT.status", "", 480, 16, Conversion::U, {}, DisplayFormat::Hex},  // 50
    {"BAT.battery0CurrDir", "", 496, 1, Conversion::U, {}, DisplayFormat::Integer},  // 51
    {"BAT.battery1CurrDir", "", 497, 1, Conversion::U, {}, DisplayFormat::Integer},  // 52
    {"BAT.battery2CurrDir", "", 498, 1, Conversion::U, {}, DisplayFormat::Integer},  // 53
    {"BAT.battery0Curr", "mA", 499, 10, Conversion::U, {CalibrationKind::Linear, -3.2, 2926}, DisplayFormat::Fixed2},  // 54
    {"BAT.battery1Curr", "mA", 509, 10, Conversion::U, {CalibrationKind::Linear, -3.2, 2926}, DisplayFormat::Fixed2},  // 55
    {"BAT.battery2Curr", "mA", 519, 10, Conversion::U, {CalibrationKind::Linear, -3.2, 2926}, DisplayFormat::Fixed2},  // 56
    {"BAT.battery0Voltage", "V", 529, 10, Conversion::U, {CalibrationKind::Linear, -0.00947, 9.798896}, DisplayFormat::Fixed2},  // 57
    {"BAT.battery1Voltage", "V", 539, 10, Conversion::U, {CalibrationKind::Linear, -0.00947, 9.798896}, DisplayFormat::Fixed2},  // 58
    {"BAT.battery2Voltage", "V", 549, 10, Conversion::U, {CalibrationKind::Linear, -0.00947, 9.798896}, DisplayFormat::Fixed2},  // 59
    {"BAT.autoThermalCtrl", "", 559, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 60
    {"UVTRX.IdleState", "", 560, 1, Conversion::U, {}, DisplayFormat::Integer},  // 61
    {"UVTRX.DownlinkType", "", 561, 1, Conversion::U, {}, DisplayFormat::Integer},  // 62
    {"UVTRX.ReflectedPower", "mW", 562, 10, Conversion::U, {CalibrationKind::Power, 0.000239, 0.0, 2}, DisplayFormat::Fixed2},  // 63
    {"UVTRX.ForwardPower", "mW", 572, 10, Conversion::U, {CalibrationKind::Power, 0.000239, 0.0, 2}, DisplayFormat::Fixed2},  // 64
    {"UVTRX.SignalStrength", "dBm", 582, 10, Conversion::U, {CalibrationKind::Linear, -1.2482, 1088.7}, DisplayFormat::Fixed2},  // 65
    {"UVTRX.DopplerOffset", "V", 592, 10, Conversion::U, {CalibrationKind::Scale, 0.0032258064516129}, DisplayFormat::Fixed2},  // 66
    {"FUNTRX.enable", "", 602, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 67
    {"FUNTRX.sampleEnable", "", 603, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 68
    {"FUNTRX.mode", "", 604, 8, Conversion::U, {}, DisplayFormat::Integer},  // 69
    {"FUNTRX.auto", "", 612, 16, Conversion::U, {}, DisplayFormat::Integer},  // 70
    {"FUNTRX.paForwPower", "mW", 628, 8, Conversion::U, {CalibrationKind::Power, 0.005, 0.0, 2.0629}, DisplayFormat::Fixed2},  // 71
    {"FUNTRX.paRevPower", "mW", 636, 8, Conversion::U, {CalibrationKind::Power, 0.005, 0.0, 2.0629}, DisplayFormat::Fixed2},  // 72
    {"FUNTRX.rfRxRssi", "dBm", 644, 8, Conversion::U, {}, DisplayFormat::Integer},  // 73
    {"FUNTRX.rfRxDoppler", "V", 652, 8, Conversion::U, {}, DisplayFormat::Integer},  // 74
    {"ADM.Temp", "C", 660, 10, Conversion::S8, {CalibrationKind::Linear, 0.29258, 190.13}, DisplayFormat::Integer},  // 75
    {"AMAC.boardTemp", "C", 670, 16, Conversion::U, {}, DisplayFormat::Integer},  // 76
    {"AMAC.arrayTemp", "C", 686, 8, Conversion::U, {}, DisplayFormat::Integer},  // 77
    {"AMAC.arrayTemp", "C", 694, 8, Conversion::U, {}, DisplayFormat::Integer},  // 78
    {"AMAC.arrayTemp", "C", 702, 8, Conversion::U, {}, DisplayFormat::Integer},  // 79
    {"AMAC.arrayTemp", "C", 710, 8, Conversion::U, {}, DisplayFormat::Integer},  // 80
    {"AMAC.arrayTemp", "C", 718, 8, Conversion::U, {}, DisplayFormat::Integer},  // 81
    {"AMAC.arrayTemp", "C", 726, 8, Conversion::U, {}, DisplayFormat::Integer},  // 82
    {"AMAC.arrayTemp", "C", 734, 8, Conversion::U, {}, DisplayFormat::Integer},  // 83
    {"AMAC.arrayTemp", "C", 742, 8, Conversion::U, {}, DisplayFormat::Integer},  // 84
    {"UVTRX.txAmpTemp", "C", 750, 10, Conversion::U, {CalibrationKind::Linear, 0.32258064516129, -50}, DisplayFormat::Fixed2},  // 85
    {"FUNTRX.paTemp", "C", 760, 8, Conversion::U, {CalibrationKind::Linear, -0.857, 193.672}, DisplayFormat::Fixed2},  // 86
    {"FUNTRX.rfTemp", "C", 768, 8, Conversion::U, {CalibrationKind::Linear, -0.857, 193.672}, DisplayFormat::Integer},  // 87
    {"Temp BLACK_AL_SYP", "C", 776, 12, Conversion::U, {CalibrationKind::Linear, -0.024, 75.244}, DisplayFormat::Fixed2},  // 88
    {"Temp SILVER_AL_SYP", "C", 788, 12, Conversion::U, {CalibrationKind::Linear, -0.024, 74.75}, DisplayFormat::Fixed2},  // 89
    {"Temp BLACK_TI_SYN", "C", 800, 12, Conversion::U, {CalibrationKind::Linear, -0.024, 74.039}, DisplayFormat::Fixed2},  // 90
    {"Temp BLACK_TI_SYN", "C", 812, 12, Conversion::U, {CalibrationKind::Linear, -0.024, 75.987}, DisplayFormat::Fixed2},  // 91
    {"status", "", 824, 16, Conversion::U, {}, DisplayFormat::Integer},  // 92
    {"controllerMode", "", 840, 3, Conversion::U, {}, DisplayFormat::Integer},  // 93
    {"MagqMaxDuty", "", 843, 8, Conversion::U, {}, DisplayFormat::Integer},  // 94
    {"automationEnable", "", 851, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 95
    {"MagqInvert", "", 852, 1, Conversion::U, {}, DisplayFormat::Integer},  // 96
    {"gyroAngularVelRaw X", "", 853, 16, Conversion::S16, {}, DisplayFormat::Integer},  // 97
    {"gyroAngularVelRaw Y", "", 869, 16, Conversion::S16, {}, DisplayFormat::Integer},  // 98
    {"gyroAngularVelRaw Z", "", 885, 16, Conversion::S16, {}, DisplayFormat::Integer},  // 99
    {"MagFluxDensRaw X", "nT", 901, 16, Conversion::S16, {CalibrationKind::Scale, 72.99}, DisplayFormat::Integer},  // 100
    {"MagFluxDensRaw Y", "nT", 917, 16, Conversion::S16, {CalibrationKind::Scale, 72.99}, DisplayFormat::Integer},  // 101
    {"MagFluxDensRaw Z", "nT", 933, 16, Conversion::S16, {CalibrationKind::Scale, 72.99}, DisplayFormat::Integer},  // 102
    {"MagqDutyP0", "", 949, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 103
    {"MagqDutyP1", "", 957, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 104
    {"MagqDutyP2", "", 965, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 105
    {"MagqDutyN0", "", 973, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 106
    {"MagqDutyN1", "", 981, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 107
    {"MagqDutyN2", "", 989, 8, Conversion::S8, {}, DisplayFormat::Integer},  // 108
    {"dbSwitchEnable", "", 997, 1, Conversion::U, {}, DisplayFormat::Boolean},  // 109
    {"Magn F (calc.)", "nT", 0, 0, Conversion::None, {CalibrationKind::Magnitude}, DisplayFormat::Integer},  // 110
    // clang-format on
}};

// Copies only the caption views, which refer to the table's string literals and so stay valid for
// the whole run. Both arrays are sized by kChannelCount, so transform fills every slot exactly
// once, and a shared caption appears once per channel that carries it.
ChannelCaptions ChannelTableCaptions() {
  ChannelCaptions captions;
  std::transform(kChannelTable.begin(), kChannelTable.end(), captions.begin(),
                 [](const ChannelSpec& spec) { return spec.caption; });
  return captions;
}

// Maps a raw integer to the stored value by the row's calibration kind. The raw integer becomes a
// double first; every int32_t fits a double exactly, so nothing is rounded before the formula
// runs.
double Calibrate(const Calibration& calibration, int32_t raw) {
  const double x = static_cast<double>(raw);
  switch (calibration.kind) {
    // Raw is the default kind, so a row written with {} stores its integer unchanged; MM.mode with
    // raw 5 stores 5.0.
    case CalibrationKind::Raw:
      return x;
    // Multiplies before adding, with the sign carried inside scale. EPS.Curr 3v3 at raw 0 gives
    // 4428.10071, and at its 10-bit maximum 1023 gives -4.55051 * 1023 + 4428.10071 = -4655.17173
    // + 4428.10071 = -227.07102, so this value falls as the count rises. A positive scale works
    // the same way: UVTRX.txAmpTemp at raw 155 gives 0.32258064516129 * 155 - 50, which is about
    // 0.
    case CalibrationKind::Linear:
      return calibration.scale * x + calibration.offset;
    // No offset term. For MagFluxDensRaw X, a field reading 65533 converts to -2 under S16, and
    // the stored value is 72.99 * -2 = -145.98.
    case CalibrationKind::Scale:
      return calibration.scale * x;
    // Raises the raw count to the exponent before scaling. UVTRX.ReflectedPower at raw 100 gives
    // 0.000239 * 100^2 = 2.39. FUNTRX.paForwPower uses the non-integer exponent 2.0629, so at raw
    // 1 it gives exactly 0.005. Every Power row has a positive exponent, so raw 0 always stores 0.
    case CalibrationKind::Power:
      return calibration.scale * std::pow(x, calibration.exponent);
    // Magnitude has no formula here: it leaves the switch and yields 0.0, as does any value
    // outside the five enumerators. Channel 110's real value comes from FieldMagnitude.
    case CalibrationKind::Magnitude:
      break;
  }
  return 0.0;
}

// Adds x*x and y*y first and only then z*z, the order the header promises, so the sum is formed
// the same way on every call. For 3, 4 and 12 this gives 9 + 16 = 25, then 25 + 144 = 169, and the
// square root is 13.
double FieldMagnitude(double x, double y, double z) {
  // A square root of a sum of squares is never negative, so channel 110 stays at or above zero
  // whatever signs the three field components carry.
  return std::sqrt((x * x + y * y) + z * z);
}

}  // namespace pelix3
