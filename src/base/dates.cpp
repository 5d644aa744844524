#include "base/dates.h"

#include <algorithm>
#include <vector>

namespace plenvora {

namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr std::int64_t kEpochShift = -25569;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t y = yoe + era * 400 + (m <= 2);
  return CivilDate{static_cast<int>(y), m, d};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsFieldLetter(char c) { return c == 'd' || c == 'M' || c == 'y'; }

// One piece of a short-date pattern: a field (d, M, y with its width) or literal text.
struct DatePiece {
  char field = 0;  // 'd', 'M', 'y' or 0 for literal text
  int width = 0;
  bool blank_padded = false;  // "_dd": a blank where the leading zero would stand
  std::string literal;
};

std::vector<DatePiece> SplitPattern(const std::string& pattern) {
  std::vector<DatePiece> pieces;
  for (std::size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    const bool blank = c == '_' && i + 1 < pattern.size() && IsFieldLetter(pattern[i + 1]);
    if (IsFieldLetter(c) || blank) {
      const std::size_t start = blank ? i + 1 : i;
      std::size_t j = start;
      while (j < pattern.size() && pattern[j] == pattern[start]) ++j;
      pieces.push_back({pattern[start], static_cast<int>(j - start), blank, {}});
      i = j;
    } else if (c == '\'') {
      // Quoted literal text, as locale patterns write it; '' is a quote.
      std::size_t j = i + 1;
      std::string text;
      while (j < pattern.size()) {
        if (pattern[j] == '\'') {
          if (j + 1 < pattern.size() && pattern[j + 1] == '\'') {
            text += '\'';
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        text += pattern[j++];
      }
      pieces.push_back({0, 0, false, text});
      i = j;
    } else {
      if (pieces.empty() || pieces.back().field != 0) pieces.push_back({0, 0, false, {}});
      pieces.back().literal += c;
      ++i;
    }
  }
  return pieces;
}

std::string Padded(int number, int width, char pad = '0') {
  std::string text = std::to_string(number);
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), pad);
  return text;
}

// A day, month or year field as the piece shows it.
std::string FieldText(const DatePiece& piece, const CivilDate& date) {
  const char pad = piece.blank_padded ? ' ' : '0';
  switch (piece.field) {
    case 'd': return Padded(date.day, piece.width >= 2 ? 2 : 1, pad);
    case 'M': return Padded(date.month, piece.width >= 2 ? 2 : 1, pad);
    default: {
      const int two = ((date.year % 100) + 100) % 100;
      if (piece.width == 1) return std::to_string(two);
      if (piece.width == 2) return Padded(two, 2, pad);
      return Padded(date.year, 4, pad);
    }
  }
}

// The three numbers of a typed date; any of the usual separators between them, so
// 3-7-2024 reads as 3/7/2024 does. Blanks around the date are ignored.
std::optional<std::vector<std::string>> NumbersWithAnySeparator(std::string_view text) {
  std::vector<std::string> numbers;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  skip_blanks();
  while (i < text.size()) {
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    if (digits.empty()) return std::nullopt;
    numbers.push_back(digits);
    skip_blanks();
    if (i == text.size()) break;
    if (numbers.size() == 3) {
      if (text[i] != '.') return std::nullopt;  // a final point ("1.2.2024.") only
      ++i;
      skip_blanks();
      if (i != text.size()) return std::nullopt;
      break;
    }
    if (text[i] != '/' && text[i] != '-' && text[i] != '.') return std::nullopt;
    ++i;
    skip_blanks();
  }
  if (numbers.size() != 3) return std::nullopt;
  return numbers;
}

// The numbers of a date written in the form itself, its own literal texts between and
// after the fields (blanks are not significant), so that a form with letters, marks or a
// blank among its separators ("d.MM.yy 'г'.", right-to-left marks, "dd/MM yyyy") reads
// back what it shows.
std::optional<std::vector<std::string>> NumbersInForm(const std::vector<DatePiece>& pieces,
                                                      std::string_view text) {
  std::vector<std::string> numbers;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  for (const DatePiece& piece : pieces) {
    if (piece.field == 0) {
      for (char c : piece.literal) {
        if (c == ' ') continue;
        skip_blanks();
        if (i >= text.size() || text[i] != c) return std::nullopt;
        ++i;
      }
      continue;
    }
    skip_blanks();
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    if (digits.empty()) return std::nullopt;
    numbers.push_back(digits);
  }
  skip_blanks();
  if (i != text.size()) return std::nullopt;
  return numbers;
}

}  // namespace

DayNumber ToDayNumber(const CivilDate& date) {
  return static_cast<DayNumber>(DaysFromCivil(date.year, date.month, date.day) - kEpochShift);
}

CivilDate ToCivil(DayNumber day) { return CivilFromDays(std::int64_t{day} + kEpochShift); }

bool IsValidDate(const CivilDate& date) {
  return date.year >= 100 && date.year <= 9999 && date.month >= 1 && date.month <= 12 &&
         date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

DayNumber AddMonths(DayNumber day, int months) {
  const CivilDate from = ToCivil(day);
  const std::int64_t index = std::int64_t{from.year} * 12 + (from.month - 1) + months;
  const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
  const int month = static_cast<int>(index - year * 12) + 1;
  CivilDate to{static_cast<int>(year), month, 1};
  to.day = std::min(from.day, DaysInMonth(to.year, to.month));
  return ToDayNumber(to);
}

ShortDateForm::ShortDateForm(std::string pattern) : pattern_(std::move(pattern)) {
  bool has_d = false, has_m = false, has_y = false;
  for (const DatePiece& piece : SplitPattern(pattern_)) {
    has_d |= piece.field == 'd' && piece.width <= 2;
    has_m |= piece.field == 'M' && piece.width <= 2;
    has_y |= piece.field == 'y';
  }
  // A form that cannot show a whole date in numbers (weekday or month names) is replaced:
  // the boxes and grids need a text that reads back.
  if (!(has_d && has_m && has_y)) pattern_ = "M/d/yyyy";
}

std::string ShortDateForm::Format(DayNumber day) const {
  const CivilDate date = ToCivil(day);
  std::string text;
  for (const DatePiece& piece : SplitPattern(pattern_))
    text += piece.field == 0 ? piece.literal : FieldText(piece, date);
  return text;
}

ShortDateForm ShortDateForm::WithFourDigitYear() const {
  std::string pattern, literal;
  bool literal_seen = false;
  // Literal texts quoted, each run of them once (two quoted runs side by side would read as
  // a quote); an empty one stays, since it keeps two fields of one letter apart.
  const auto flush = [&] {
    if (!literal_seen) return;
    pattern += "'";
    for (char c : literal) pattern += c == '\'' ? std::string("''") : std::string(1, c);
    pattern += "'";
    literal.clear();
    literal_seen = false;
  };
  for (const DatePiece& piece : SplitPattern(pattern_)) {
    if (piece.field == 0) {
      literal += piece.literal;
      literal_seen = true;
      continue;
    }
    flush();
    if (piece.field == 'y') {
      pattern += "yyyy";
    } else {
      pattern += (piece.blank_padded ? "_" : "") + std::string(static_cast<std::size_t>(piece.width), piece.field);
    }
  }
  flush();
  return ShortDateForm(pattern);
}

std::optional<DayNumber> ShortDateForm::Parse(std::string_view text) const {
  const std::vector<DatePiece> pieces = SplitPattern(pattern_);
  std::optional<std::vector<std::string>> numbers = NumbersWithAnySeparator(text);
  if (!numbers) numbers = NumbersInForm(pieces, text);
  if (!numbers) return std::nullopt;

  CivilDate date{0, 0, 0};
  std::size_t next = 0;
  for (const DatePiece& piece : pieces) {
    if (piece.field == 0) continue;
    if (next == 3) break;
    const std::string& digits = (*numbers)[next++];
    if (digits.size() > 4) return std::nullopt;
    const int value = std::stoi(digits);
    if (piece.field == 'd' || piece.field == 'M') {
      if (digits.size() > 2) return std::nullopt;
      (piece.field == 'd' ? date.day : date.month) = value;
    } else if (digits.size() == 4) {
      date.year = value;
    } else if (digits.size() == 2 || (digits.size() == 1 && piece.width <= 2 &&
                                      (piece.width == 1 || piece.blank_padded))) {
      date.year = value < 30 ? 2000 + value : 1900 + value;
    } else {
      return std::nullopt;
    }
  }
  if (next != 3 || !IsValidDate(date)) return std::nullopt;
  return ToDayNumber(date);
}

std::string FormatIsoDate(DayNumber day) {
  const CivilDate date = ToCivil(day);
  return Padded(date.year, 4) + "-" + Padded(date.month, 2) + "-" + Padded(date.day, 2);
}

std::optional<DayNumber> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  auto number = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
  if (!IsValidDate(date)) return std::nullopt;
  return ToDayNumber(date);
}

}  // namespace plenvora
