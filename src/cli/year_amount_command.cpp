// plenvora-calc year-amount: the yearly investment dialog's Calculate without the window.

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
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

// Both boxes of the dialog refuse the minus key.
Currency ParseNotNegative(const std::string& option, const std::string& text) {
  const Currency value = ParseAmount(option, text);
  if (value.raw() < 0) throw UsageError("--" + option + ": '" + text + "' must not be negative");
  return value;
}

DepositFrequency ParseFrequency(const std::string& text) {
  if (text == "monthly") return DepositFrequency::kMonthly;
  if (text == "quarterly") return DepositFrequency::kQuarterly;
  if (text == "semiannually") return DepositFrequency::kSemiannually;
  throw UsageError("--per: '" + text + "' is not one of monthly, quarterly, semiannually");
}

YearAmountRequest ReadRequest(const std::vector<std::string>& args) {
  YearAmountRequest request;
  request.common = DefaultCommonOptions();
  ArgReader reader(args);
  while (!reader.AtEnd()) {
    const std::string option = reader.NextOption();
    if (TakeCommonOption(option, reader, request.common)) continue;
    if (option == "deposit") {
      request.deposit = ParseNotNegative(option, reader.Value(option));
    } else if (option == "rate") {
      request.rate = ParseNotNegative(option, reader.Value(option));
    } else if (option == "per") {
      request.frequency = ParseFrequency(reader.Value(option));
    } else {
      throw UsageError("unknown option --" + option + " for year-amount");
    }
  }
  CheckFormat(request.common, {"text", "csv", "json"});
  return request;
}

}  // namespace

int RunYearAmount(const std::vector<std::string>& args, Io& io) {
  const YearAmountRequest request = ReadRequest(args);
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
          ? savings::YearAmountLabel(result->amount, request.common.currency_symbol, SystemNumberSymbols())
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

}  // namespace plenvora::cli
