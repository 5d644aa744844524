#pragma once
// The user's paper: the size the locale's LC_PAPER category names (Letter in the US and
// Canada, A4 in most other places), read without touching the process's own locale.
// The PDF the desktop program writes where there is no printer and the PDF of
// `plenvora-calc --format pdf` both use it, so a report gives the same pages from both.

namespace plenvora {

struct PaperSize {
  int width_mm = 210;
  int height_mm = 297;
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

// From LC_ALL, LC_PAPER or LANG as the C library resolves them; A4 where the locale is not
// installed or names no paper.
PaperSize UserPaper();

}  // namespace plenvora
