/*
 * Turns decimal text into a currency amount with integer arithmetic alone, counting in
 * ten-thousandths.
 */
#include "support/exact_amount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace plenvora::testing {

Currency ExactAmount(std::string_view text) {
  const std::string written(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::int64_t raw = 0;
  int decimals = -1;  // none until the point
  bool digits = false;
  for (const char c : text) {
    // A second point fails this test and ends in the failure branch, as does a fifth decimal.
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (c >= '0' && c <= '9' && decimals < 4) {
      raw = raw * 10 + (c - '0');
      digits = true;
      if (decimals >= 0) ++decimals;
    } else {
      ADD_FAILURE() << "not an amount of at most four decimals: '" << written << "'";
      return Currency();
    }
  }
  if (!digits) ADD_FAILURE() << "not an amount: '" << written << "'";
  // Fills up to four decimals: "10.125" has raw 10125 after three, so one more step gives 101250.
  for (int d = decimals < 0 ? 0 : decimals; d < 4; ++d) raw *= 10;
  return Currency::FromRaw(negative ? -raw : raw);
}

}  // namespace plenvora::testing
