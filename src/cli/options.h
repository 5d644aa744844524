#pragma once
// plenvora-calc: each command's options as one table, read by one loop.
//
// A row names the option, the kind of value it takes with the range it accepts, and the
// field of the command's request it sets:
//
//   const OptionTable<YearAmountRequest> kOptions = {
//       {Row::Amount("deposit", &YearAmountRequest::deposit, Sign::kNotNegative)
//            .Help("A", "the regular deposit; default 0"), ...}};
//
// ReadOptions looks an option up in the command's table, then in the options every command
// shares (CommonOptionTable); the misuse messages are the same for every command. Adding an
// option is adding a row; a value no kind reads takes a Custom row. `--help` is made from
// the rows' own descriptions (OptionHelp), so it cannot forget an option.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli.h"

namespace plenvora::cli {

enum class OptionKind {
  kFlag,    // no value; sets true
  kAmount,  // a plain decimal, stored as an input box stores it
  kWhole,   // a whole number within a range
  kChoice,  // one of a list of names
  kText,    // UTF-8 text of a limited length
  kCustom,  // the row's own reader
};

enum class Sign { kAny, kNotNegative };

// One name of a choice and the value it stands for.
template <typename T>
struct Named {
  std::string_view name;
  T value;
};

// The value readers behind the kinds; each throws UsageError naming the option and the text.
Currency ReadAmount(const std::string& option, const std::string& text, Sign sign);
std::string ReadText(const std::string& option, std::string text, int max_chars);
// "a, b, c" from the names, for the message of a name that is none of them.
[[noreturn]] void ThrowNotOneOf(const std::string& option, const std::string& value,
                                const std::vector<std::string_view>& names);

template <typename Request>
struct OptionRow {
  // Sets the field from the option's value ("" for a flag).
  using Setter = std::function<void(Request&, const std::string& option, const std::string& value)>;

  std::string_view name;
  OptionKind kind;
  Setter set;
  // For --help: what the value looks like ("A", "YYYY-MM-DD"; a choice's names joined by
  // "|"; empty for a flag) and what the option means, with its default.
  std::string value;
  std::string_view description;

  OptionRow Help(std::string_view value_shown, std::string_view text) && {
    value = std::string(value_shown);
    description = text;
    return std::move(*this);
  }
  // A flag's or a choice's value is known from the row itself.
  OptionRow Help(std::string_view text) && {
    description = text;
    return std::move(*this);
  }

  // `field` is a data member pointer of Request, or a function from Request& to the field.
  template <typename Field>
  static OptionRow Flag(std::string_view name, Field field) {
    return {name, OptionKind::kFlag,
            [field](Request& r, const std::string&, const std::string&) {
              std::invoke(field, r) = true;
            },
            {},
            {}};
  }
  template <typename Field>
  static OptionRow Amount(std::string_view name, Field field, Sign sign = Sign::kAny) {
    return {name, OptionKind::kAmount,
            [field, sign](Request& r, const std::string& option, const std::string& value) {
              std::invoke(field, r) = ReadAmount(option, value, sign);
            },
            {},
            {}};
  }
  template <typename Field>
  static OptionRow Whole(std::string_view name, Field field, int min, int max) {
    return {name, OptionKind::kWhole,
            [field, min, max](Request& r, const std::string& option, const std::string& value) {
              std::invoke(field, r) = ParseWholeNumber(option, value, min, max);
            },
            {},
            {}};
  }
  // `names`: any range of Named<T>, in the order the message lists them.
  template <typename Field, typename Names>
  static OptionRow Choice(std::string_view name, Field field, const Names& names) {
    using Value = decltype(std::begin(names)->value);
    std::vector<Named<Value>> list(std::begin(names), std::end(names));
    std::string shown;
    for (const Named<Value>& choice : list) shown += (shown.empty() ? "" : "|") + std::string(choice.name);
    return {name, OptionKind::kChoice,
            [field, list](Request& r, const std::string& option, const std::string& value) {
              for (const Named<Value>& choice : list) {
                if (choice.name == value) {
                  std::invoke(field, r) = choice.value;
                  return;
                }
              }
              std::vector<std::string_view> listed;
              for (const Named<Value>& choice : list) listed.push_back(choice.name);
              ThrowNotOneOf(option, value, listed);
            },
            std::move(shown),
            {}};
  }
  // UTF-8 of at most `max_chars` characters (0: any number).
  template <typename Field>
  static OptionRow Text(std::string_view name, Field field, int max_chars = 0) {
    return {name, OptionKind::kText,
            [field, max_chars](Request& r, const std::string& option, const std::string& value) {
              std::invoke(field, r) = ReadText(option, value, max_chars);
            },
            {},
            {}};
  }
  static OptionRow Custom(std::string_view name, Setter set) {
    return {name, OptionKind::kCustom, std::move(set), {}, {}};
  }
};

template <typename Request>
struct OptionTable {
  using Positional = std::function<void(Request&, const std::string& argument)>;

  // `unknown_suffix` ends the message of an option that is in neither table ("unknown
  // option --x" and it); `positional` takes an argument that is no option (none: a misuse).
  OptionTable(std::vector<OptionRow<Request>> rows, std::string_view unknown_suffix = {},
              Positional positional = {})
      : rows(std::move(rows)), unknown_suffix(unknown_suffix), positional(std::move(positional)) {}

  std::vector<OptionRow<Request>> rows;
  std::string_view unknown_suffix;
  Positional positional;

  const OptionRow<Request>* Find(std::string_view name) const {
    for (const OptionRow<Request>& row : rows)
      if (row.name == name) return &row;
    return nullptr;
  }
};

// --format, --output, --currency, --font, --header.
const OptionTable<CommonOptions>& CommonOptionTable();

// A row's lines for --help: two blanks, "--name VALUE", the description from a column of its
// own, on the next line when the name is too long, and broken at blanks to fit 80 columns.
std::string OptionHelpLine(std::string_view name, std::string_view value,
                           std::string_view description);

template <typename Request>
std::string OptionHelp(const OptionTable<Request>& table) {
  std::string lines;
  for (const OptionRow<Request>& row : table.rows)
    lines += OptionHelpLine(row.name, row.value, row.description);
  return lines;
}

// Reads every argument after the command into `request` and `common`.
template <typename Request>
void ReadOptions(const std::vector<std::string>& args, const OptionTable<Request>& table,
                 Request& request, CommonOptions& common) {
  ArgReader reader(args);
  while (!reader.AtEnd()) {
    if (table.positional && !reader.PeekIsOption()) {
      table.positional(request, reader.NextPositional("argument"));
      continue;
    }
    const std::string option = reader.NextOption();
    const auto apply = [&](const auto& row, auto& target) {
      row.set(target, option, row.kind == OptionKind::kFlag ? std::string() : reader.Value(option));
    };
    if (const OptionRow<Request>* row = table.Find(option)) {
      apply(*row, request);
    } else if (const OptionRow<CommonOptions>* common_row = CommonOptionTable().Find(option)) {
      apply(*common_row, common);
    } else {
      throw UsageError("unknown option --" + option + std::string(table.unknown_suffix));
    }
  }
}

// A command's request: the common options' defaults (DefaultCommonOptions), then every
// argument, then the format checked against the command's `formats` (CheckFormat).
template <typename Request>
Request ReadRequest(const std::vector<std::string>& args, const OptionTable<Request>& table,
                    const std::vector<std::string>& formats) {
  Request request;
  request.common = DefaultCommonOptions();
  ReadOptions(args, table, request, request.common);
  CheckFormat(request.common, formats);
  return request;
}

}  // namespace plenvora::cli
