// plenvora-calc year-amount: the yearly investment dialog's Calculate without the window.

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/options.h"
#include "cli/output.h"
#include "savings/year_amount.h"

namespace plenvora::cli {
namespace {

using savings::DepositFrequency;

struct YearAmountRequest {
  CommonOptions common;
  Currency deposit;
  Currency rate;
  DepositFrequency frequency = DepositFrequency::kMonthly;
};

constexpr std::array<Named<DepositFrequency>, 3> kFrequencyNames = {{
    {"monthly", DepositFrequency::kMonthly},
    {"quarterly", DepositFrequency::kQuarterly},
    {"semiannually", DepositFrequency::kSemiannually},
}};

using Row = OptionRow<YearAmountRequest>;

// Both boxes of the dialog refuse the minus key.
const OptionTable<YearAmountRequest>& YearAmountOptions() {
  static const OptionTable<YearAmountRequest> table{
      {
          Row::Amount("deposit", &YearAmountRequest::deposit, Sign::kNotNegative)
              .Help("A", "the regular deposit; default 0"),
          Row::Amount("rate", &YearAmountRequest::rate, Sign::kNotNegative)
              .Help("PCT", "yearly interest, percent; default 0"),
          Row::Choice("per", &YearAmountRequest::frequency, kFrequencyNames)
              .Help("how often the deposit is made; default monthly"),
      },
      " for year-amount"};
  return table;
}

}  // namespace

int RunYearAmount(const std::vector<std::string>& args, Io& io) {
  const YearAmountRequest request = ReadRequest(args, YearAmountOptions(), {"text", "csv", "json"});
  const Outcome<savings::YearAmountResult> result =
      savings::CalcYearAmount(request.deposit, request.rate, request.frequency);
  if (!result) {
    io.err << result.failure().text << "\n";
    return 1;
  }
  // With a rate of 0 nothing is computed and the label keeps its empty text. The label is
  // the dialog's text in every format, with the system's separators as the screen shows it.
  const std::string label =
      result->computed
          ? savings::YearAmountLabel(result->amount, request.common.currency_symbol, plenvora::UserNumberSymbols())
          : std::string();
  const std::string amount = result->amount.ToPlainDecimal();
  std::string bytes;
  if (request.common.format == "csv") {
    bytes = CsvLine({"amount", "label"}) + CsvLine({amount, label});
  } else if (request.common.format == "json") {
    JsonWriter json;
    json.BeginObject();
    json.Key("amount").String(amount);
    json.Key("label").String(label);
    json.EndObject();
    bytes = json.Finish();
  } else {
    bytes = label + "\n";
  }
  return WriteResult(request.common, bytes, io.out, io.err) ? 0 : 1;
}

const Command kYearAmountCommand{"year-amount", "[options]", RunYearAmount,
                                 [] { return OptionHelp(YearAmountOptions()); }};

}  // namespace plenvora::cli
