#pragma once
// The values a screen shares with its input boxes, for the tests of the input-box protocol
// without a window: the edit flag, the cells, the currency symbol and the plain number
// symbols, with a start-editing step that counts its runs and sets the flag as the planners'
// steps do.
//
//   BoxesUnderTest s;
//   BoxKeyPress(Box("MortgageCalc", "InPrincipal"), '5', s.context);
//   EXPECT_EQ(s.steps, 1);

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/input_protocol.h"

namespace plenvora::testing {

struct BoxesUnderTest {
  explicit BoxesUnderTest(int cell_count = 9, std::string currency_symbol = "$")
      : cells(static_cast<std::size_t>(cell_count)), symbol(std::move(currency_symbol)) {}
  // The context refers to the members.
  BoxesUnderTest(const BoxesUnderTest&) = delete;
  BoxesUnderTest& operator=(const BoxesUnderTest&) = delete;

  std::int16_t edit_pending = 0;
  std::vector<Currency> cells;
  std::string symbol;
  int steps = 0;
  ProtocolContext context{edit_pending, cells, symbol, NumberSymbols{}, [this] {
                            ++steps;
                            edit_pending = 1;
                          }};
};

// The box of the protocol's table; a test failure when the table has none.
inline const BoxSpec& Box(std::string_view screen, std::string_view box) {
  const BoxSpec* box_spec = FindBox(screen, box);
  if (!box_spec) ADD_FAILURE() << "no box " << screen << "." << box;
  return *box_spec;
}

inline std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace plenvora::testing
