// plenvora-calc inputs the argument fuzzer (fuzz/calc_args_fuzzer.cpp) found, kept as cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_runner.h"

namespace {

using plenvora::testing::CalcRun;

class CalcFuzzFindings : public plenvora::testing::CliTest {
 protected:
  CalcFuzzFindings() : CliTest("plenvora-cli-fuzz-") {}
};

// A currency symbol or header that is not UTF-8 went into the output as it was: the json
// of a loan then was not json. Such a text is now misuse (exit 2), and nothing is written.
TEST_F(CalcFuzzFindings, TextThatIsNotUtf8IsRefusedAsMisuse) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"LoneByteSymbolInJson", {"loan", "--currency", "\xFF", "--format", "json"}},
      {"CutSequenceSymbol", {"year-amount", "--deposit", "100", "--rate", "5", "--currency=\xE2\x82"}},
      {"OverlongSlash", {"savings", "--currency", "\xC0\xAF"}},
      {"SurrogateInHeader", {"loan", "--header", "Plan \xED\xA0\x80", "--format", "report"}},
  };
  for (const auto& c : cases) {
    const CalcRun run = Calc(c.args);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_NE(run.err.find("is not valid UTF-8"), std::string::npos) << c.name << ": " << run.err;
  }
  // Well-formed symbols of any script still pass, into json as they are.
  const CalcRun rupee = Calc({"year-amount", "--deposit", "100", "--rate", "5", "--currency",
                              "\xE2\x82\xB9", "--format", "json"});
  EXPECT_EQ(rupee.status, 0) << rupee.err;
  EXPECT_NE(rupee.out.find("\xE2\x82\xB9"), std::string::npos) << rupee.out;
}

}  // namespace
