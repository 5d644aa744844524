#pragma once
// Two-dimensional table of currency cells indexed (column, row) from 0, as `Schedule`,
// `GraphValues`, `AnnualTotals` and `AddPayments` are.

#include <cassert>
#include <vector>

#include "base/currency.h"

namespace plenvora {

class CurrencyTable {
 public:
  CurrencyTable() = default;
  // Columns 0..last_col, rows 0..last_row, all zero.
  CurrencyTable(int last_col, int last_row)
      : cols_(last_col + 1), rows_(last_row + 1), cells_(static_cast<std::size_t>(cols_) * rows_) {}

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  bool empty() const { return cells_.empty(); }
  Currency& at(int col, int row) {
    assert(col >= 0 && col < cols_ && row >= 0 && row < rows_);
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
  }
  Currency at(int col, int row) const {
    assert(col >= 0 && col < cols_ && row >= 0 && row < rows_);
    return cells_[static_cast<std::size_t>(row) * cols_ + col];
  }
  void Clear() { cells_.assign(cells_.size(), Currency{}); }
  void Discard() { *this = CurrencyTable(); }

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<Currency> cells_;
};

}  // namespace plenvora
