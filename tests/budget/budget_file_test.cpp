// Budget files: the exact bytes written, what reads back, every malformed content refused
// whole, and saves that never damage the file already on the disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "budget/budget_file.h"
#include "budget/budget_view.h"
#include "support/calc_runner.h"
#include "support/exact_amount.h"

namespace plenvora::budget {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using plenvora::testing::ExactAmount;


// Owns a fresh directory for as long as one test runs, so tests that run side by side do not meet
// each other's files. Hold it as a local and do not copy it: the destructor removes the directory,
// and a copy going out of scope would take it from the original.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // std::string and not a literal. The pointer it returns is into that same buffer; path_ takes
    // its own copy before the string goes out of scope.
    std::string pattern = (fs::temp_directory_path() / "plenvora-budget-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    // A test may have taken its own write permission from the folder, and entries cannot be
    // unlinked from a folder its owner may not write or search. Adding the owner's rights first
    // lets remove_all work. Both calls use the error_code overloads, since an exception leaving a
    // destructor would end the whole test program.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& path() const { return path_; }
  // The save tests compare this list with the one expected name to show that no temporary file
  // stays behind. It includes hidden files, so a temporary named with a leading dot would show
  // too. Directory order is unspecified, hence the sort.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  fs::path path_;
};

std::string ReadBytes(const std::string& path) {
  // The streambuf iterators hand over the raw characters; istream_iterator would skip blanks and
  // line ends, which are part of what the tests compare. A file that cannot be opened reads as an
  // empty string, so a comparison with known contents fails instead of crashing.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // next line of a test can already open the file. Existing contents are truncated.
  std::ofstream(path, std::ios::binary) << bytes;
}

BudgetTables Example() {
  BudgetTables tables;
  // The comma in the second description makes this example depend on quoting, and 120.5 shows that
  // amounts are not padded to a fixed number of decimals. The save tests reuse these tables.
  tables.income = {{1, "Salary", ExactAmount("520"), ExactAmount("26")},
                   {2, "Interest, savings", ExactAmount("120.5"), ExactAmount("1")}};
  tables.expenses = {{1, "Rent", ExactAmount("900"), ExactAmount("12")}};
  return tables;
}

// The expected text is spelled out by hand: the income count, its rows, the expense count, its
// rows, with each line ended by CR LF. The save tests compare a file with SerializeBudget's own
// output, so they would not notice a change of format; this test and the next one do.
TEST(BudgetFile, WritesTheDocumentedExampleExactly) {
  const auto bytes = SerializeBudget(Example());
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(*bytes,
            "2\r\n"
            "1,\"Salary\",520,26\r\n"
            "2,\"Interest, savings\",120.5,1\r\n"
            "1\r\n"
            "1,\"Rent\",900,12\r\n");
}

TEST(BudgetFile, WritesPlainNumbersAndEmptySides) {
  struct Case { const char* name; BudgetTables tables; const char* bytes; };
  // Amounts lose their trailing zeros but keep a zero before the point: 0.5 is written as 0.5,
  // while the grid shows such a figure as .50. A side without records still writes its count, 0,
  // because the reader expects both counts. The last case converts UTF-8 to one byte per
  // character: the two bytes of the accented e become E9 and the three of the euro sign become 80.
  const Case cases[] = {
      {"NumberForms",
       {{{1, "a", ExactAmount("120"), ExactAmount("1")}, {2, "b", ExactAmount("99.5"), ExactAmount("2")},
         {3, "c", ExactAmount("12.3456"), ExactAmount("52")}, {4, "d", ExactAmount("0.5"), ExactAmount("1")},
         {5, "e", ExactAmount("-3.25"), ExactAmount("1")}},
        {}},
       "5\r\n1,\"a\",120,1\r\n2,\"b\",99.5,2\r\n3,\"c\",12.3456,52\r\n4,\"d\",0.5,1\r\n"
       "5,\"e\",-3.25,1\r\n0\r\n"},
      {"TwoIncomeNoExpenses",
       {{{1, "a", ExactAmount("1"), ExactAmount("1")}, {2, "b", ExactAmount("2"), ExactAmount("1")}}, {}},
       "2\r\n1,\"a\",1,1\r\n2,\"b\",2,1\r\n0\r\n"},
      {"NumbersWrittenByRow",  // whatever RecordNo says, a file is numbered by its rows
       {{}, {{9, "z", ExactAmount("1"), ExactAmount("1")}, {9, "y", ExactAmount("1"), ExactAmount("1")}}},
       "0\r\n2\r\n1,\"z\",1,1\r\n2,\"y\",1,1\r\n"},
      {"Windows1252Description", {{{1, "Caf\xc3\xa9 \xe2\x82\xac", ExactAmount("1"), ExactAmount("1")}}, {}},
       "1\r\n1,\"Caf\xe9 \x80\",1,1\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    const auto bytes = SerializeBudget(c.tables);
    // Fatal, because the next line dereferences the result and there is nothing to dereference
    // after a refusal.
    ASSERT_TRUE(bytes.ok()) << c.name;
    EXPECT_EQ(*bytes, c.bytes) << c.name;
  }
}

TEST(BudgetFile, OddDescriptionsRoundTrip) {
  BudgetTables tables;
  // Blanks at either end and commas survive only inside quotes, as the reader strips the blanks
  // around an unquoted field and splits it at commas. The accented text also has to come back from
  // Windows-1252 to the same UTF-8 bytes.
  const char* names[] = {"Rent, flat 2", "  two leading blanks", "trailing blanks  ", ",",
                         "a,,b", ", starts with a comma", "x", "\xc3\xa9t\xc3\xa9 \xc2\xbd",
                         "A description longer than twenty-five characters"};
  int n = 0;
  // The records are numbered 1 to 9 in row order because the reader numbers them so. Any other
  // RecordNo would be lost in the file and the comparison of the tables below would fail.
  for (const char* name : names) tables.income.push_back({static_cast<std::int16_t>(++n), name, ExactAmount("12.3456"), ExactAmount("3")});
  tables.expenses.push_back({1, "", ExactAmount("99.5"), ExactAmount("12")});  // a hand-made file may hold one
  const auto bytes = SerializeBudget(tables);
  ASSERT_TRUE(bytes.ok());
  const auto read = ParseBudget(*bytes);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(*read, tables);
}

TEST(BudgetFile, ReadsWhatOtherWritersProduce) {
  // The bytes are a std::string because one case holds a zero byte. Its literal carries the s
  // suffix, which keeps the full length; a plain const char* would end at the zero and drop the
  // rest of the garbage.
  struct Case { const char* name; std::string bytes; BudgetTables expected; };
  // Every row but the last few holds one expense record, Rent 900 paid 12 times, laid out
  // differently; the expected records are that record as the file states it.
  const BudgetRecord rent{1, "Rent", ExactAmount("900"), ExactAmount("12")};
  // A hex escape takes in every hex digit that follows it, so literals are split after \x1a where
  // the next character is such a digit: "\x1a" "5" is two characters, "\x1a5" would be a single
  // escape.
  const Case cases[] = {
      {"LineFeedsOnly", "0\n1\n1,\"Rent\",900,12\n", {{}, {rent}}},
      {"CarriageReturnsOnly", "0\r1\r1,\"Rent\",900,12\r", {{}, {rent}}},
      {"LineEndsMixed", "0\r\n1\n1,\"Rent\",900,12\r", {{}, {rent}}},
      {"NoFinalLineEnd", "0\r\n1\r\n1,\"Rent\",900,12", {{}, {rent}}},
      {"BlanksAroundFields", " 0 \r\n\t1\r\n 1 , \"Rent\" ,\t900 , 12 \r\n", {{}, {rent}}},
      {"UnquotedDescription", "0\r\n1\r\n1,Rent,900,12\r\n", {{}, {rent}}},
      {"UnquotedDescriptionBlanksSkipped", "0\r\n1\r\n1,  Rent \t,900,12\r\n", {{}, {rent}}},
      {"NumbersOutOfOrder", "0\r\n1\r\n7,\"Rent\",900,12\r\n", {{}, {rent}}},
      // Line ends end fields as commas do.
      {"RecordSplitAcrossLines", "0\r\n1\r\n1,\"Rent\"\r\n900\r\n12\r\n", {{}, {rent}}},
      {"EveryFieldOnItsOwnLine", "0\n1\n1\n\"Rent\"\n900\n12\n", {{}, {rent}}},
      {"EverythingOnOneLine", "0,1,1,\"Rent\",900,12\r\n", {{}, {rent}}},
      // Blank lines (blanks alone count as blank) before a field that begins a line.
      {"BlankLinesBetweenFields", "\r\n0\r\n\r\n1\r\n \t\r\n1,\"Rent\",900\r\n\r\n12\r\n", {{}, {rent}}},
      {"LineFeedThenCarriageReturn", "0\n\r1\n\r1,\"Rent\",900,12\n\r", {{}, {rent}}},
      // Reading stops after the last field the counts call for.
      {"EmptyLinesAfterTheLastRecord", "0\r\n1\r\n1,\"Rent\",900,12\r\n\r\n  \r\n", {{}, {rent}}},
      {"LinesAfterTheLastRecord", "0\r\n1\r\n1,\"Rent\",900,12\r\n2,\"Gas\",50,12\r\n", {{}, {rent}}},
      {"GarbageAfterTheLastRecord", "0\r\n1\r\n1,\"Rent\",900,12\r\n\xff\x00 \"unclosed, x"s, {{}, {rent}}},
      {"CommaAfterTheLastField", "0\r\n1\r\n1,\"Rent\",900,12,junk\r\n", {{}, {rent}}},
      {"CtrlZAfterTheLastRecord", "0\r\n1\r\n1,\"Rent\",900,12\r\n\x1a", {{}, {rent}}},
      {"CtrlZRightAfterTheLastField", "0\r\n1\r\n1,\"Rent\",900,12\x1a\r\n", {{}, {rent}}},
      {"CtrlZThenMoreText", "0\r\n1\r\n1,\"Rent\",900,12\r\n\x1a" "5,\"Gas\",50,12\r\n", {{}, {rent}}},
      {"BlankLineBeforeARecord", "1\r\n\r\n1,\"Rent\",900,12\r\n0\r\n", {{rent}, {}}},
      {"PointForms", "2\r\n1,\"a\",.5,1\r\n2,\"b\",5.,1\r\n0\r\n",
       {{{1, "a", ExactAmount("0.5"), ExactAmount("1")}, {2, "b", ExactAmount("5"), ExactAmount("1")}}, {}}},
      // Beyond four decimals the amount is rounded half to even: .23455 -> .2346, .23445 -> .2344.
      {"ExtraDecimalsRounded", "3\r\n1,a,1.23455,1\r\n2,b,1.23445,1\r\n3,c,1.234450001,1\r\n0\r\n",
       {{{1, "a", ExactAmount("1.2346"), ExactAmount("1")}, {2, "b", ExactAmount("1.2344"), ExactAmount("1")},
         {3, "c", ExactAmount("1.2345"), ExactAmount("1")}},
        {}}},
      {"WholeNumbersWrittenAsDecimals", "1.0\r\n1,a,1,12.00\r\n0\r\n",
       {{{1, "a", ExactAmount("1"), ExactAmount("12")}}, {}}},
      {"QuoteHoldsCommas", "1\r\n1,\"Interest, savings, bonds\",120.5,1\r\n0\r\n",
       {{{1, "Interest, savings, bonds", ExactAmount("120.5"), ExactAmount("1")}}, {}}},
      {"EmptyDescriptions", "2\r\n1,,5,1\r\n2,\"\",6,1\r\n0\r\n",
       {{{1, "", ExactAmount("5"), ExactAmount("1")}, {2, "", ExactAmount("6"), ExactAmount("1")}}, {}}},
      // Inside quotes a Ctrl-Z is text (U+001A), so any description saved reads back.
      {"CtrlZInsideQuotes", "1\r\n1,\"a\x1a" "b\",1,1\r\n0\r\n",
       {{{1, "a\x1a" "b", ExactAmount("1"), ExactAmount("1")}}, {}}},
      // The currency range is -922337203685477.5808 .. 922337203685477.5807 (raw int64 limits);
      // the most payments is its largest whole number.
      {"RangeEdges",
       "2\r\n1,max,922337203685477.5807,922337203685477\r\n2,min,-922337203685477.5808,1\r\n0\r\n",
       {{{1, "max", Currency::FromRaw(INT64_MAX), Currency::FromRaw(9223372036854770000)},
         {2, "min", Currency::FromRaw(INT64_MIN), ExactAmount("1")}},
        {}}},
  };
  // The record number in a file must be a number, but its value is dropped: the row numbered 7
  // comes back as 1. In RangeEdges the largest payments, 922337203685477, is 9223372036854770000
  // in raw ten-thousandths; one more would be 9223372036854780000, above INT64_MAX.
  for (const Case& c : cases) {
    const auto read = ParseBudget(c.bytes);
    ASSERT_TRUE(read.ok()) << c.name;
    EXPECT_EQ(*read, c.expected) << c.name;
  }
}

TEST(BudgetFile, MalformedContentsAreRefusedWhole) {
  struct Case { const char* name; std::string bytes; };
  // Several cases follow from line ends and commas being equal separators. In MissingField the
  // expense count 0 is taken as the payments, which must be at least 1. In CountWithTwoFields the
  // record becomes number 1, description 1 and amount "a". 1,000 splits into the fields 1 and 000.
  // TrailingComma fails where CommaAfterTheLastField is accepted, because here the expense count
  // is still to be read.
  const Case cases[] = {
      {"Empty", ""},
      {"OnlyBlankLines", "\r\n \r\n\t\r\n"},
      {"NegativeCount", "-1\r\n0\r\n"},
      {"CountAbove500", "501\r\n0\r\n"},
      {"CountNotANumber", "two\r\n0\r\n"},
      {"CountNotWhole", "1.5\r\n1,a,1,1\r\n0\r\n"},
      {"CountWithAFractionBeyondFourDecimals", "1.00001\r\n1,a,1,1\r\n0\r\n"},
      {"CountWithTwoFields", "1,1\r\n1,a,1,1\r\n0\r\n"},
      {"EndsBeforeTheCountsSay", "3\r\n1,\"a\",1,1\r\n2,\"b\",1,1\r\n"},
      {"EndsBeforeExpenseCount", "1\r\n1,\"a\",1,1\r\n"},
      {"EndsInsideARecord", "0\r\n1\r\n1,\"Rent\",900"},
      {"CtrlZBeforeTheLastRecord", "1\r\n1,\"a\",1,1\r\n\x1a" "0\r\n"},
      {"MissingField", "1\r\n1,\"Rent\",900\r\n0\r\n"},
      {"EmptyField", "1\r\n1,\"Rent\",,12\r\n0\r\n"},
      {"EmptyRecordNumber", "1\r\n,\"Rent\",900,12\r\n0\r\n"},
      {"CommaBeforeALineEnd", "1\r\n1,\"Rent\",\r\n900,12\r\n0\r\n"},
      {"BlankFieldAfterAComma", "1\r\n1,\"Rent\",  ,12\r\n0\r\n"},
      {"ExtraField", "1\r\n1,\"Rent\",900,12,5\r\n0\r\n"},
      {"TrailingComma", "1\r\n1,\"Rent\",900,12,\r\n0\r\n"},
      {"UnclosedQuote", "1\r\n1,\"Rent,900,12\r\n0\r\n"},
      {"UnclosedQuoteAtTheEnd", "1\r\n1,\"Rent"},
      // A quote runs no further than its line: a lost closing quote must not swallow records.
      {"LineEndInsideQuotes", "1\r\n1,\"Rent\r\nflat\",900,12\r\n0\r\n"},
      {"QuoteClosedOnALaterLine", "2\r\n1,\"Rent,900,12\r\n2,\"Gas\",50,12\r\n0\r\n"},
      {"TextAfterClosingQuote", "1\r\n1,\"Rent\"x,900,12\r\n0\r\n"},
      {"BlanksThenTextAfterClosingQuote", "1\r\n1,\"Rent\"  x,900,12\r\n0\r\n"},
      {"TextWhereAmountBelongs", "1\r\n1,\"Rent\",nine hundred,12\r\n0\r\n"},
      {"DigitsThenText", "1\r\n1,\"Rent\",900x,12\r\n0\r\n"},
      {"GarbageOnTheLastFieldsLine", "0\r\n1\r\n1,\"Rent\",900,12 x\r\n"},
      {"ThousandsSeparator", "1\r\n1,\"Rent\",1,000,12\r\n0\r\n"},
      {"QuotedNumber", "1\r\n1,\"Rent\",\"900\",12\r\n0\r\n"},
      {"PlusSign", "1\r\n1,\"Rent\",+900,12\r\n0\r\n"},
      {"MinusAlone", "1\r\n1,\"Rent\",-,12\r\n0\r\n"},
      {"PointAlone", "1\r\n1,\"Rent\",.,12\r\n0\r\n"},
      {"TextWherePaymentsBelong", "1\r\n1,\"Rent\",900,monthly\r\n0\r\n"},
      {"TextWhereNumberBelongs", "1\r\nfirst,\"Rent\",900,12\r\n0\r\n"},
      {"AmountBeyondCurrencyRange", "1\r\n1,\"Rent\",922337203685478,12\r\n0\r\n"},
      {"AmountBelowCurrencyRange", "1\r\n1,\"Rent\",-922337203685477.5809,12\r\n0\r\n"},
      {"HugeAmount", "1\r\n1,\"Rent\",99999999999999999999999999999,12\r\n0\r\n"},
      {"Exponent", "1\r\n1,\"Rent\",9E2,12\r\n0\r\n"},
      {"TwoPoints", "1\r\n1,\"Rent\",9.0.0,12\r\n0\r\n"},
      // The payments box gives whole numbers of at least 1; a record without payments could
      // not be loaded for change.
      {"ZeroPayments", "1\r\n1,\"Rent\",900,0\r\n0\r\n"},
      {"ZeroPaymentsWithAPoint", "1\r\n1,\"Rent\",900,0.0\r\n0\r\n"},
      {"NegativePayments", "1\r\n1,\"Rent\",900,-12\r\n0\r\n"},
      {"FractionalPayments", "1\r\n1,\"Rent\",900,12.5\r\n0\r\n"},
      {"PaymentsWithAFractionBeyondFourDecimals", "1\r\n1,\"Rent\",900,12.00001\r\n0\r\n"},
      {"PaymentsBeyondCurrencyRange", "1\r\n1,\"Rent\",900,922337203685478\r\n0\r\n"},
      {"QuoteInsideUnquotedField", "1\r\n1,Re\"nt,900,12\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    const auto read = ParseBudget(c.bytes);
    ASSERT_FALSE(read.ok()) << c.name;
    // One text serves for all these contents, with no reason added, so a caller cannot tell from
    // the failure which rule was broken.
    EXPECT_EQ(read.failure().text, "File not found or wrong format. Check Filename and/or Directory") << c.name;
    EXPECT_EQ(read.failure().title, "Load File") << c.name;
  }
}

// OpenBudgetFile has to read and check the whole file before it touches the model. All four cases
// run on the same model, so damage done by one of them is also seen by those after it.
TEST(BudgetFile, AFailedOpenKeepsTheBudgetInMemory) {
  TempFolder folder;
  const std::string bad = folder.File("bad.bgt");
  // The first record is valid by itself. If records went into the model as they were parsed, "New"
  // would be there before the short count was noticed.
  WriteBytes(bad, "2\r\n1,\"New\",1,1\r\n");  // ends before its count says
  BudgetModel model;
  ASSERT_FALSE(model.AppendRecord(Side::Income, "Unsaved work", ExactAmount("5"), ExactAmount("1")));
  // Loading a record marks a change as pending on the income side. The loop checks that mark as
  // well as the record, since a failed open must not drop an edit the user has begun.
  ASSERT_TRUE(model.LoadRecordForChange(Side::Income, 1).ok());
  // The message names a missing file and a wrong format itself; other reasons follow it.
  const std::pair<std::string, Failure> cases[] = {
      {bad, kLoadFileFailure},
      {folder.File("missing.bgt"), kLoadFileFailure},
      {folder.path().string(), WithReason(kLoadFileFailure, "Is a directory")},
      {"/dev/null", WithReason(kLoadFileFailure, "The file is a pipe or a device")},
  };
  for (const auto& [path, message] : cases) {
    // The folder and /dev/null are told apart from a wrong format by the kind of file they are. If
    // /dev/null were simply read, it would look like an empty file and give the message without a
    // reason.
    const auto failure = OpenBudgetFile(path, model);
    ASSERT_TRUE(failure) << path;
    EXPECT_EQ(*failure, message) << path;
    ASSERT_EQ(model.Count(Side::Income), 1) << path;
    EXPECT_EQ(model.RecordAt(Side::Income, 1).Description, "Unsaved work") << path;
    EXPECT_TRUE(model.ChangePending(Side::Income)) << path;
  }
}

TEST(BudgetFile, AnOpenedFileShowsInTheChosenOrderNumberedFromOne) {
  TempFolder folder;
  const std::string path = folder.File("order.bgt");
  // The numbers 7, 2, 5 and the order Gas, Car, Bus match neither the sorted order nor the row
  // numbers, so the view can only be right if the records were both sorted and renumbered. The
  // third field is the annual amount: Gas, 50 with 12 payments, shows 50.00 for a year and not
  // 600.00.
  WriteBytes(path, "3\r\n7,\"Gas\",50,12\r\n2,\"Car\",300,1\r\n5,\"Bus\",10,52\r\n0\r\n");
  BudgetModel model;
  ASSERT_FALSE(OpenBudgetFile(path, model));
  const BudgetView view = RefreshBudget(model, {SortKey::NamesAZ, Period::kAnnual}, "$", kPlainSymbols);
  ASSERT_EQ(view.income.rows.size(), 3u);
  EXPECT_EQ(view.income.rows[0], (std::array<std::string, 3>{"1", "Bus", "     10.00"}));
  EXPECT_EQ(view.income.rows[1], (std::array<std::string, 3>{"2", "Car", "    300.00"}));
  EXPECT_EQ(view.income.rows[2], (std::array<std::string, 3>{"3", "Gas", "     50.00"}));
}

TEST(BudgetFile, SavedFileOpensToTheSameRecords) {
  TempFolder folder;
  const std::string path = folder.File("HOME.BGT");
  BudgetModel model;
  // 500 records a side is the largest count the reader accepts, 501 being refused. AppendRecord
  // takes the amount of one payment and the record holds the year's: 12.3456 x 26 = 320.9856, so
  // all four decimals must survive the file.
  for (int i = 0; i < 500; ++i) {
    ASSERT_FALSE(model.AppendRecord(Side::Income, "Income, " + std::to_string(i), ExactAmount("12.3456"), ExactAmount("26")));
    ASSERT_FALSE(model.AppendRecord(Side::Expenses, "Expense " + std::to_string(i), ExactAmount("99.5"), ExactAmount("12")));
  }
  ASSERT_FALSE(SaveBudgetFile(path, model.Tables()));
  BudgetModel opened;
  ASSERT_FALSE(OpenBudgetFile(path, opened));
  EXPECT_EQ(opened.Tables(), model.Tables());
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"HOME.BGT"});  // no temporary left
}

TEST(BudgetFile, SavingReplacesTheOldFileAndKeepsItsPermissions) {
  TempFolder folder;
  const std::string path = folder.File("home.bgt");
  WriteBytes(path, "old contents");
  // A new file under the usual umask of 022 would get 0644, so finding 0640 afterwards means the
  // mode was carried over from the old file. chmod sets it exactly, whatever umask the test runs
  // under.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_FALSE(SaveBudgetFile(path, Example()));
  EXPECT_EQ(ReadBytes(path), *SerializeBudget(Example()));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // st_mode also holds the file type bits; the mask leaves the permissions alone.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(BudgetFile, SavingThroughALinkReplacesTheLinkedFile) {
  TempFolder folder;
  const std::string real = folder.File("real.bgt");
  const std::string link = folder.File("link.bgt");
  WriteBytes(real, "old");
  fs::create_symlink(real, link);
  ASSERT_FALSE(SaveBudgetFile(link, Example()));
  // Renaming a new file over the path as given would replace the link with a regular file and
  // leave the linked one with its old contents. The link therefore has to be resolved before the
  // save, and both halves are checked: the link is still a link, and its target has the new bytes.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), *SerializeBudget(Example()));
}

// A write that fails halfway, as on a full disk: the file size limit makes write() fail
// with EFBIG once the new file passes 64 bytes, whoever runs the test.
TEST(BudgetFile, ASaveThatFailsHalfwayLeavesTheOldFileByteForByte) {
  TempFolder folder;
  const std::string path = folder.File("home.bgt");
  const std::string old_bytes = "1\r\n1,\"Old salary\",100,12\r\n0\r\n";
  WriteBytes(path, old_bytes);
  BudgetTables big;
  // A row such as 1,"Record 0",1,1 with its line end takes 18 bytes. After the 4 bytes of the
  // count line, three rows reach 58 and the fourth passes 64, so the limit strikes with most of
  // the 50 rows unwritten. RecordNo can be 0 because rows are numbered as they are written.
  for (int i = 0; i < 50; ++i) big.income.push_back({0, "Record " + std::to_string(i), ExactAmount("1"), ExactAmount("1")});

  // The limit and the signal setting belong to the whole process, so the old values are kept and
  // put back; otherwise later tests would fail on any file over 64 bytes.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process when a write crosses the limit. Only with the signal
  // ignored does write() return the error that the save has to handle.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered. An ordinary user cannot raise a hard limit again, so lowering
  // that one could not be undone.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is only stored here and judged after the limit is restored. A fatal assertion at
  // this point would return from the test with the limit still in force.
  const auto failure = SaveBudgetFile(path, big);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->text, " Bad filename, must be in the form MYFILE.BGT\r\nFile too large");
  EXPECT_EQ(failure->title, "Saving Error");
  EXPECT_EQ(ReadBytes(path), old_bytes);
  // The partly written new file must be removed as well; the old file is the only name left.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"home.bgt"});
}

TEST(BudgetFile, SavesThatCannotBeWrittenAreRefused) {
  TempFolder folder;
  fs::create_directory(folder.path() / "a folder");
  // Each reason comes from a different obstacle: a missing parent, a target of the wrong kind, or
  // a name the file system rejects. Linux allows 255 bytes in a file name, so 256 is the first
  // length that fails. /dev/null must be refused by its kind, because under the superuser a rename
  // over it would succeed and replace the device.
  const std::pair<std::string, const char*> cases[] = {
      {folder.File("no such folder/home.bgt"), "No such file or directory"},
      {folder.File("a folder"), "Is a directory"},  // a folder of that name stays a folder
      {folder.File(std::string(256, 'n')), "File name too long"},
      {"/dev/null", "The file is a pipe or a device"},
      {"", "No such file or directory"},
  };
  for (const auto& [path, why] : cases) {
    const auto failure = SaveBudgetFile(path, Example());
    ASSERT_TRUE(failure) << path;
    EXPECT_EQ(*failure, WithReason(kSavingFailure, why)) << path;
  }
  EXPECT_TRUE(fs::is_directory(folder.path() / "a folder"));
  // The folder must stay empty too: a save that treated the path as a place to put its file would
  // leave something inside.
  EXPECT_TRUE(fs::is_empty(folder.path() / "a folder"));
}

// Permissions do not bind the superuser, so under it (as in CI) the save runs as nobody, in
// a copy of save_probe (the budget save alone) in a folder nobody can reach, on the
// superuser's file; another user makes the file and its folder read-only.
TEST(BudgetFile, AFileTheUserMayNotWriteRefusesTheSaveAndKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.File("home.bgt");
  WriteBytes(path, "old");
  if (::geteuid() == 0) {
    // A second folder keeps the program apart from the data, so the list of names at the end still
    // holds just the budget file.
    TempFolder programs;
    const fs::path probe = programs.path() / "save_probe";
    fs::copy_file(PLENVORA_SAVE_PROBE_PATH, probe);
    // mkdtemp makes folders with mode 0700, which another user cannot even enter. 0755 lets nobody
    // reach the budget file and run the probe but not create or replace anything in either folder,
    // so the refusal comes from missing write permission and not from an unreachable path.
    for (const fs::path& p : {folder.path(), programs.path(), probe})
      ASSERT_EQ(::chmod(p.c_str(), 0755), 0) << p;
    // The supplementary groups are cleared along with the user and group, since one inherited from
    // the superuser could still grant access. Only the exit status is checked on this branch; the
    // message is compared on the other one.
    const auto run = plenvora::testing::RunProgram(
        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", probe.string(),
         "budget", path},
        programs.path(), {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(run.status, 1) << run.err;
  } else {
    // The file keeps read permission and the folder read and search, because ReadBytes must still
    // get at the contents afterwards. Without write permission on the folder, no temporary can be
    // made in it and no rename can replace the file.
    fs::permissions(path, fs::perms::owner_read);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(SaveBudgetFile(path, Example()), WithReason(kSavingFailure, "Permission denied"));
  }
  EXPECT_EQ(ReadBytes(path), "old");
  fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"home.bgt"});
}

TEST(BudgetFile, TablesTheFileCannotHoldAreNotWritten) {
  BudgetTables tables;
  // The reader takes the first quote after the opening one as the end of the field and refuses
  // text behind it, so a description with a quote in it could be written but not read back.
  // SerializeBudget refuses it instead.
  tables.income.push_back({1, "with \"quote\"", ExactAmount("1"), ExactAmount("1")});
  EXPECT_FALSE(SerializeBudget(tables).ok());
  // The description is replaced, not added to, so the second refusal is due to the character
  // alone. The euro sign, by contrast, is in Windows-1252 and is written.
  tables.income[0].Description = "\xe2\x82\xbd";  // the rouble sign: not in Windows-1252
  EXPECT_FALSE(SerializeBudget(tables).ok());
}

// The name is what follows the last slash, with its case and extension unchanged. A path without a
// slash is already a bare name and a missing extension is not added.
TEST(BudgetFile, BareFileName) {
  EXPECT_EQ(BareFileName("/home/ann/budgets/HOME.BGT"), "HOME.BGT");
  EXPECT_EQ(BareFileName("HOME.BGT"), "HOME.BGT");
  EXPECT_EQ(BareFileName("budgets/home"), "home");
}

}  // namespace
}  // namespace plenvora::budget
