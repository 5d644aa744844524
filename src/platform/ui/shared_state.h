#pragma once
// The run-wide values every screen shares. One instance, owned by the application and
// passed by reference; each starts at zero or empty. Only the screens and the shell touch
// them (the boxes' protocol works on WorkCells); the engines, reports and graph points take
// plain inputs of their own, which each screen reads from here and shows back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/currency.h"
#include "base/currency_table.h"

namespace plenvora {

struct SharedState {
  std::int16_t EditPending = 0;         // 1 while the box being edited must be reread
  std::string CurrencySymbol = "$";     // settings; "$" when none
  std::int16_t PrinterFontChoice = 0;   // 0..3
  std::int16_t PageLines = 0;           // set by SetupPrinter: 53, 63, 56 or 51
  std::string UserName;                 // up to 97 characters
  std::string PrintHeader;              // header prompt; "1" means cancelled
  std::string FirstPayDate;             // a date in the short-date form
  std::int16_t LoanKind = 0;            // 1 mortgage, 2 personal loan
  std::int16_t ViewMode = 0;            // see the planners
  std::int16_t ResultRows = 0;          // 0: nothing calculated
  std::int16_t GraphSource = 0;         // 4 loan, 1 savings
  std::string GraphTitle;
  CurrencyTable Schedule;               // loan 0..7 x 0..2100, savings 0..5 x 0..101
  CurrencyTable GraphValues;            // loan 0..6 x 0..45
  std::array<std::string, 4> ReportNotes;  // [1]: applied additional payments block
  std::int16_t PeriodsPerYear = 0;      // 12, 24, 26 or 52
  float YearsToPayoff = 0;
  std::int16_t GridRows = 0;
  std::vector<Currency> WorkCells;      // loan 0..5, savings 0..8, budget 0..4
  std::int16_t QuickHelpShown = 0;
};

}  // namespace plenvora
