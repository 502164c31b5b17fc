// Writes the fuzz targets' seed corpora: a few small inputs for each target,
// made with the frame encoder, so that the fuzzers start from the shapes real
// files have. Usage: fuzz_seed_writer DIR (writes DIR/<target>/<seed>).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "decoder/channel_table.h"
#include "devtools/frame_encoder.h"

namespace {

using namespace pelix3;
using Seeds = std::vector<std::pair<std::string, std::string>>;  // name, bytes

RawFields PatternFields(uint32_t pattern) {
  RawFields fields{};
  fields.fill(pattern);
  return fields;
}

Seeds LogSeeds() {
  const std::string full = EncodeFrameLine("PX001", EncodePayload(PatternFields(0xA5A5A5A5u)));
  const std::string ones = EncodeFrameLine("px002", EncodePayload(PatternFields(0xFFFFFFFFu)));
  const std::string spaced =
      EncodeFrameLine("PX003", EncodePayload(PatternFields(0x5A5A5A5Au)), true);
  return {
      {"one_frame", full + "\n"},
      {"spaced_crlf", spaced + "\r\n" + ones + "\r\n"},
      {"short_and_empty",
       EncodeFrameLine("SHORT", "ABC") + "\n" + EncodeFrameLine("EMPTY", "") + "\n"},
      {"mixed", "# pass 3\n" + full + "\n\nnoise line\n" + ones},
      {"long_line", full + std::string(300, '9') + "\n"},
  };
}

Seeds PathSeeds() {
  // ImageDir, a backslash and a ";" (how the data provider ends a string), then CurrentFile.
  const auto seed = [](std::string_view imageDir, std::string_view currentFile) {
    return std::string(imageDir) + "\\;" + std::string(currentFile);
  };
  return {
      {"plain", seed("/tool/", "/logs/pass1.log")},
      {"dotted_folder", seed("/img/", "/data.old/a.b.kss")},
      {"prefixed", seed("/kss/", "/logs/pelix3_pelix3_a1.kss")},
      {"hidden_no_dot", seed("", "/logs/.hidden/noext")},
  };
}

Seeds TlmSeeds() {
  // Strings are read from the front, each ended by a backslash and ";"; the numbers from
  // the back: PadRight's width (last two bytes), then the choice of mode.
  std::string rows = "PadRight text\\;";
  for (int c = 0; c < 8; ++c) {
    rows += std::string(kChannelTable[static_cast<size_t>(c)].caption) + "\\;12.34\\;mA\\;";
  }
  return {{"rows", rows + std::string("\x01\x08\x00", 3)},
          {"frame", "mA\\;" + std::string(64, '\x3f') + std::string("\x00\x20\x00", 3)}};
}

Seeds SettingsSeeds() {
  return {
      {"typical", "# settings\r\nHEXFILE=YES\r\nIMAGE_PATH=/data/shots/\r\nSCREENSHOT=yes\r\n"},
      {"odd", "  # note\nimage_path = \nScreenShot=NO#x\rkey\twith=tab\nno equals sign"},
  };
}

Seeds LimitsFileSeeds() {
  return {
      {"typical", "# battery\r\nBAT.battery0Voltage = 6 6.5 8.4 9\r\n28 = - -5 4000 - after 3\r\n"},
      {"odd",
       "  # note\n\t110\t=\t-\t-\t5e2\t900 AFTER 2\rED.lastEvent = 1 2 3 4\n28 = 4 3 2 1\n"
       "28 = 1 2 3 4 # x\n= - - - -\n999 = 1 2 3 4 after 0"},
  };
}

bool WriteSeeds(const std::filesystem::path& dir, const Seeds& seeds) {
  std::filesystem::create_directories(dir);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
      std::fprintf(stderr, "cannot write %s\n", (dir / name).c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const bool ok = WriteSeeds(root / "log_decoder", LogSeeds()) &&
                  WriteSeeds(root / "export_paths", PathSeeds()) &&
                  WriteSeeds(root / "tlm_report", TlmSeeds()) &&
                  WriteSeeds(root / "settings", SettingsSeeds()) &&
                  WriteSeeds(root / "limits_file", LimitsFileSeeds());
  return ok ? 0 : 1;
}
