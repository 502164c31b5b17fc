// pelix3-decoder's command line read into the logs to open: options stand
// anywhere, "--" ends them, and anything else that starts with '-' is refused.

#include "app/decoder_window_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelix3 {
namespace {

TEST(DecoderWindowOptions, LogsInOrderAndWhereTheOptionsEnd) {
  const struct {
    std::vector<std::string_view> args;
    std::vector<std::string> logs;
    std::string error;
  } cases[] = {
      {{}, {}, ""},
      {{"a.log", "b.log"}, {"a.log", "b.log"}, ""},
      {{"-"}, {"-"}, ""},  // a lone "-" is a file name
      {{"--", "-x"}, {"-x"}, ""},
      {{"a.log", "--", "--help", "--", "-h"}, {"a.log", "--help", "--", "-h"}, ""},
      {{"-x", "--", "b.log"}, {}, "unknown option -x"},
      {{"a.log", "--bogus"}, {"a.log"}, "unknown option --bogus"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const DecoderWindowOptions options = ParseDecoderWindowArguments(c.args);
    EXPECT_EQ(options.logPaths, c.logs);
    EXPECT_EQ(options.error, c.error);
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.version);
  }
}

TEST(DecoderWindowOptions, HelpAndVersionAnswerAtOnceUnlessAfterTheEnd) {
  EXPECT_TRUE(ParseDecoderWindowArguments({"a.log", "-h", "--bogus"}).help);
  EXPECT_TRUE(ParseDecoderWindowArguments({"--help"}).help);
  EXPECT_TRUE(ParseDecoderWindowArguments({"--version", "--bogus"}).version);
  const DecoderWindowOptions ended = ParseDecoderWindowArguments({"--", "--version"});
  EXPECT_FALSE(ended.version);
  EXPECT_EQ(ended.logPaths, std::vector<std::string>{"--version"});
}

}  // namespace
}  // namespace pelix3
