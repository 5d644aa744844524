// GridControl: the grid operations the planners use, seen through the view a user sees.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "platform/ui/grid_control.h"
#include "platform/ui/report_printing.h"
#include "platform/ui/look.h"

using plenvora::ui::GridControl;
using plenvora::ui::Twips;

namespace {

// Every cell of a rows x cols grid gets "r,c".
void FillNumbered(GridControl& grid) {
  // Held to the end of the function, so that all the writes reach the view in one reset when the
  // block is destroyed.
  GridControl::UpdateBlock block(grid);
  // The last cell written stays current. ResizingKeepsTextAndClampsTheSelection counts on that
  // when it shrinks the grid, and APlannersEntriesJoinTheContextMenu when it starts with the view
  // at the last row.
  for (int r = 0; r < grid.Rows(); ++r)
    for (int c = 0; c < grid.Cols(); ++c) {
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetText(QString("%1,%2").arg(r).arg(c));
    }
}

// What the user sees in cell (row, col): data cells from the model, row 0 and column 0
// from the header sections.
QString Shown(GridControl& grid, int row, int col) {
  // The model holds the data cells alone, so its indexes are one less than the grid's: cell 2,1 is
  // index 1,0. Reading through the model, not TextAt, checks what the view is given.
  QAbstractItemModel* model = grid.model();
  // Tested before the two heading cases: the corner has no header section, and the next line would
  // ask for section -1.
  if (row == 0 && col == 0) return grid.TextAt(0, 0);  // painted on the corner
  if (row == 0) return model->headerData(col - 1, Qt::Horizontal).toString();
  if (col == 0) return model->headerData(row - 1, Qt::Vertical).toString();
  return model->data(model->index(row - 1, col - 1)).toString();
}

// A small schedule as the planners write one: padded and broken headings, right-aligned
// amounts with their leading blanks, and two rows at the end that were never written.
void FillSchedule(GridControl& grid) {
  grid.SetRows(6);
  grid.SetCols(4);
  // The texts hold what a copy has to tidy: " Pmt  No" is copied as "Pmt No", and the line break
  // with its blanks in the last heading becomes one blank. "<&>" needs escaping in HTML. The last
  // two rows do get SetText, with empty text, and a copy leaves them out all the same.
  const char* cells[6][4] = {
      {" Pmt  No", "   Interest", "  Principal", "     Remaining\n     Balance"},
      {" 1", "     $83.33", "    $416.67", "  $9,583.33"},
      {" 2", "     $79.86", "    $420.14", "  $9,163.19"},
      {" 3", "     <&>", "", ""},
      {"", "", "", ""},
      {"", "", "", ""},
  };
  GridControl::UpdateBlock block(grid);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 4; ++c) {
      grid.SetRow(r);
      grid.SetCol(c);
      grid.SetText(cells[r][c]);
    }
  // The loop ends on cell 5,3; this gives every test that fills a schedule the same current cell
  // to start from.
  grid.SetRow(1);
  grid.SetCol(1);
}

// Takes two opposite corners in either order: 2,3 to 1,2 is copied as rows 1 to 2 of columns 2 to
// 3. Numbers are the grid's own, with the headings at 0.
void Select(GridControl& grid, int start_row, int start_col, int end_row, int end_col) {
  grid.SetSelStartRow(start_row);
  grid.SetSelStartCol(start_col);
  grid.SetSelEndRow(end_row);
  grid.SetSelEndCol(end_col);
}

QString ClipboardText() { return QApplication::clipboard()->text(); }

}  // namespace

// Qt Test runs each private slot as a test of its own. Each builds its own grid, so the one thing
// they share is the clipboard; a test that must not see an earlier copy clears it first.
class GridControlTest : public QObject {
  Q_OBJECT

 private slots:
  // Checks every cell of the grid, inside and outside the rectangle, so that a fill which reaches
  // too far fails as surely as one which stops short.
  void BlockFillWritesExactlyTheSelectedRectangle() {
    struct Case {
      const char* name;
      int start_row, start_col, end_row, end_col;
      int top, left, bottom, right;  // the rectangle that must come out empty
    };
    // A 6 x 4 grid; the rectangles are worked out by hand from the two corners.
    const Case cases[] = {
        {"DataAreaFromColumnOne", 1, 1, 5, 3, 1, 1, 5, 3},
        {"DataAreaWithRowHeadings", 1, 0, 5, 3, 1, 0, 5, 3},
        {"EndsGivenBackwards", 4, 3, 2, 1, 2, 1, 4, 3},
        {"SingleCell", 3, 2, 3, 2, 3, 2, 3, 2},
        {"HeadingRowOnly", 0, 1, 0, 3, 0, 1, 0, 3},
    };
    for (const Case& c : cases) {
      // A new grid for each case, or a cell emptied by an earlier one could pass for this one's
      // work.
      GridControl grid;
      grid.SetRows(6);
      grid.SetCols(4);
      FillNumbered(grid);
      grid.SetSelStartRow(c.start_row);
      grid.SetSelStartCol(c.start_col);
      grid.SetSelEndRow(c.end_row);
      grid.SetSelEndCol(c.end_col);
      // With fill mode 1 a single SetText goes to every selected cell. Mode 0 is put back at once,
      // because later writes would fill the selection too.
      grid.SetFillMode(1);
      grid.SetText("");
      grid.SetFillMode(0);
      for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 4; ++col) {
          // Both ends belong to the rectangle. EndsGivenBackwards runs from 4,3 to 2,1 and must
          // empty rows 2 to 4 of columns 1 to 3, nine cells, while 1,1 keeps its "1,1".
          const bool inside = r >= c.top && r <= c.bottom && col >= c.left && col <= c.right;
          // A null QString compares equal to an empty one, so it does not matter which of the two
          // a cleared cell gives.
          const QString expected = inside ? QString() : QString("%1,%2").arg(r).arg(col);
          // Shown reads headings from the header sections, so the cases that touch row 0 or column
          // 0 are checked where the user sees them.
          QVERIFY2(Shown(grid, r, col) == expected,
                   qPrintable(QString("%1: cell %2,%3 shows '%4'")
                                  .arg(c.name).arg(r).arg(col).arg(Shown(grid, r, col))));
        }
    }
  }

  void FillModeZeroWritesOnlyTheCurrentCell() {
    GridControl grid;
    grid.SetRows(4);
    grid.SetCols(3);
    grid.SetSelStartRow(1);
    grid.SetSelStartCol(1);
    grid.SetSelEndRow(3);
    grid.SetSelEndCol(2);  // a selection that FillMode 0 must ignore
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetText(std::string("1,234.50"));
    grid.SetRow(0);
    grid.SetCol(2);
    grid.SetText("Amount");
    grid.SetRow(3);
    grid.SetCol(0);
    grid.SetText("  13       2");
    QCOMPARE(Shown(grid, 2, 1), QString("1,234.50"));
    QCOMPARE(Shown(grid, 0, 2), QString("Amount"));
    QCOMPARE(Shown(grid, 3, 0), QString("  13       2"));  // blanks kept
    // Counts over the whole grid, headings and corner included, to find stray writes. Had the
    // three texts gone to the selection, its 3 x 2 cells would give 6.
    int written = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) written += grid.TextAt(r, c).isEmpty() ? 0 : 1;
    QCOMPARE(written, 3);
  }

  void ALargeScheduleIsWrittenInOneReset() {
    GridControl grid;
    grid.resize(600, 400);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Showing and setting up may have caused resets already, so only the difference counts.
    const int before = grid.ResetCount();
    {
      // The inner braces end the block before the count is read. The two size changes fall inside
      // it as well and must not add resets of their own.
      GridControl::UpdateBlock block(grid);
      grid.SetRows(2102);  // 2,100 payments, the heading row and a totals row
      grid.SetCols(6);
      for (int r = 1; r <= 2100; ++r)
        for (int c = 0; c < 6; ++c) {
          grid.SetRow(r);
          grid.SetCol(c);
          // The column is a single digit, so each cell's number is its own: row 2100, column 5
          // gives 21005. A text that landed in the wrong cell would show.
          grid.SetText(QString::number(r * 10 + c));
        }
    }
    QCOMPARE(grid.ResetCount() - before, 1);
    // One less than the grid's 2102 rows and 6 columns, as the headings are not model items.
    QCOMPARE(grid.model()->rowCount(), 2101);
    QCOMPARE(grid.model()->columnCount(), 5);
    QCOMPARE(Shown(grid, 2100, 5), QString("21005"));
    QCOMPARE(Shown(grid, 1500, 0), QString("15000"));

    // SetBlock is one reset as well.
    const int before_block = grid.ResetCount();
    // The first two numbers are the top left cell and each inner list is a row, so "d" lands one
    // down and one right, in cell 2,2.
    grid.SetBlock(1, 1, {{"a", "b"}, {"c", "d"}});
    QCOMPARE(grid.ResetCount() - before_block, 1);
    QCOMPARE(Shown(grid, 2, 2), QString("d"));
  }

  // Outside an UpdateBlock a write is stored at once, but the view hears of it only when the event
  // loop runs, and then once for the whole batch.
  void CellByCellWritesReachTheViewAsOneNotice() {
    GridControl grid;
    grid.SetRows(101);
    grid.SetCols(3);
    // Delivers whatever the sizing above left pending, before the counters are connected.
    QCoreApplication::processEvents();
    int data_notices = 0, heading_notices = 0;
    connect(grid.model(), &QAbstractItemModel::dataChanged, [&] { ++data_notices; });
    connect(grid.model(), &QAbstractItemModel::headerDataChanged, [&] { ++heading_notices; });
    const int resets = grid.ResetCount();
    for (int r = 1; r <= 100; ++r)
      for (int c = 0; c < 3; ++c) {
        grid.SetRow(r);
        grid.SetCol(c);
        grid.SetText(QString::number(r));
      }
    // Read before events are processed: code that writes a cell and reads it straight back must
    // get the new text.
    QCOMPARE(grid.TextAt(100, 2), QString("100"));  // stored at once
    QCoreApplication::processEvents();
    // Of the 300 writes, 200 went to data cells and 100 to row headings. Each kind has its own
    // model signal, so one of each is the least possible.
    QCOMPARE(data_notices, 1);
    QCOMPARE(heading_notices, 1);  // the row headings of column 0
    QCOMPARE(grid.ResetCount(), resets);
    // The last write was in grid row 100, which is model row 99.
    QCOMPARE(grid.selectionModel()->currentIndex().row(), 99);  // the view follows
  }

  void ResizingKeepsTextAndClampsTheSelection() {
    GridControl grid;
    grid.SetRows(5);
    grid.SetCols(3);
    FillNumbered(grid);
    grid.SetSelStartRow(1);
    grid.SetSelEndRow(4);
    grid.SetSelEndCol(2);
    // Rows 3 and 4 go. The selection's end and the current cell both stood on row 4 and must move
    // to row 2, the last one left.
    grid.SetRows(3);
    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.SelEndRow(), 2);
    QCOMPARE(grid.Row(), 2);  // the current cell was the last written, row 4
    QCOMPARE(grid.TextAt(2, 2), QString("2,2"));
    // Row 5, read below, lies past the first size of five rows, so no earlier text could be in it.
    grid.SetRows(6);
    QCOMPARE(grid.TextAt(2, 1), QString("2,1"));
    QCOMPARE(grid.TextAt(5, 1), QString());  // new rows start empty
  }

  void WidthsHeightsAndAlignmentsReachTheView() {
    GridControl grid;
    grid.SetRows(3);
    grid.SetCols(3);
    // The default is 570 twips, as the sums below show (1090 - 520), which makes 38 pixels at 15
    // twips each.
    QCOMPARE(grid.ColWidth(1), GridControl::kDefaultColWidth);
    grid.SetColWidth(0, grid.ColWidth(0) + 520);  // 1090 twips -> 72.7 -> 73 px
    grid.SetColWidth(2, grid.ColWidth(2) + 700);  // 1270 twips -> 84.7 -> 85 px
    grid.SetRowHeight(0, 500);                    // 33.3 -> 33 px
    QCOMPARE(grid.ColWidth(0), 1090);             // kept in twips, not rounded
    // Grid column 0 is drawn as the vertical header and row 0 as the horizontal one, so their
    // sizes are read there. Grid column 2 is the view's column 1.
    QCOMPARE(grid.verticalHeader()->width(), 73);
    QCOMPARE(grid.columnWidth(1), 85);
    QCOMPARE(grid.columnWidth(0), Twips(GridControl::kDefaultColWidth));
    QCOMPARE(grid.horizontalHeader()->height(), 33);

    // SetColAlignment rules a column's data cells and, for column 0, the row headings.
    // SetFixedAlignment rules the heading in row 0, so column 1 keeps a left-aligned heading above
    // right-aligned amounts.
    grid.SetColAlignment(1, GridControl::kAlignRight);
    grid.SetColAlignment(0, GridControl::kAlignCentre);
    grid.SetFixedAlignment(2, GridControl::kAlignCentre);
    QAbstractItemModel* model = grid.model();
    // Drops any vertical flag the model adds, so that only left, right or centre is compared.
    const auto align = [](const QVariant& v) { return Qt::Alignment(v.toInt()) & Qt::AlignHorizontal_Mask; };
    QCOMPARE(align(model->data(model->index(0, 0), Qt::TextAlignmentRole)), Qt::AlignRight);
    QCOMPARE(align(model->data(model->index(0, 1), Qt::TextAlignmentRole)), Qt::AlignLeft);
    QCOMPARE(align(model->headerData(0, Qt::Vertical, Qt::TextAlignmentRole)), Qt::AlignHCenter);
    QCOMPARE(align(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignHCenter);
    QCOMPARE(align(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole)), Qt::AlignLeft);
  }

  void ClickingACellMakesItCurrent() {
    GridControl grid;
    grid.SetRows(5);
    grid.SetCols(4);
    grid.resize(400, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Data cell (row 3, column 2) is the view's item (2, 1).
    const QRect cell = grid.visualRect(grid.model()->index(2, 1));
    // visualRect answers in the viewport's coordinates, so the click goes to the viewport and not
    // to the grid around it.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.Col(), 2);
    // A click also shrinks the selection to the clicked cell; one value is taken from each corner.
    QCOMPARE(grid.SelStartRow(), 3);
    QCOMPARE(grid.SelEndCol(), 2);
    grid.setVisible(false);
    QVERIFY(!grid.isVisible());
  }

  void CopyTakesTheSelectionOrTheWholeTable() {
    struct Case {
      const char* name;
      int start_row, start_col, end_row, end_col;
      const char* text;
    };
    // The rules the cases pin down: a single selected cell copies the whole table; a block goes
    // under its column headings; row headings join when all the data columns are selected; empty
    // rows at the end are dropped. Emptiness is judged within the selection: AColumnDownToTheEnd
    // stops after $420.14 because row 3 is blank in column 2, though not in column 1.
    const Case cases[] = {
        {"OnlyTheCurrentCellTakesEverything", 1, 1, 1, 1,
         "Pmt No\tInterest\tPrincipal\tRemaining Balance\n"
         "1\t$83.33\t$416.67\t$9,583.33\n"
         "2\t$79.86\t$420.14\t$9,163.19\n"
         "3\t<&>\t\t\n"},
        {"ABlockUnderItsColumnHeadings", 2, 3, 1, 2,
         "Principal\tRemaining Balance\n$416.67\t$9,583.33\n$420.14\t$9,163.19\n"},
        {"WholeRowsWithTheirRowHeadings", 1, 1, 2, 3,
         "Pmt No\tInterest\tPrincipal\tRemaining Balance\n"
         "1\t$83.33\t$416.67\t$9,583.33\n2\t$79.86\t$420.14\t$9,163.19\n"},
        {"NeverWrittenRowsAreLeftOut", 3, 1, 5, 1, "Interest\n<&>\n"},
        {"AColumnDownToTheEnd", 1, 2, 5, 2, "Principal\n$416.67\n$420.14\n"},
    };
    for (const Case& c : cases) {
      GridControl grid;
      FillSchedule(grid);
      Select(grid, c.start_row, c.start_col, c.end_row, c.end_col);
      // Without this a copy that wrote nothing could pass on text left by an earlier one.
      QApplication::clipboard()->clear();
      grid.CopyToClipboard();
      QVERIFY2(ClipboardText() == QString::fromUtf8(c.text),
               qPrintable(QString("%1: copied '%2'").arg(c.name, ClipboardText())));
    }
  }

  void CopyOffersAnHtmlTableForSpreadsheets() {
    GridControl grid;
    FillSchedule(grid);
    Select(grid, 2, 0, 3, 1);  // column 0 is never a data cell: the block is column 1
    grid.CopyToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasHtml());
    QCOMPARE(data->text(), QString("Interest\n$79.86\n<&>\n"));
    // Looks for the table inside the HTML, leaving open what stands around it. The cell "<&>" must
    // arrive escaped, or a reader would take it for markup.
    QVERIFY2(data->html().contains("<table><tr><th>Interest</th></tr><tr><td>$79.86</td></tr>"
                                   "<tr><td>&lt;&amp;&gt;</td></tr></table>"),
             qPrintable(data->html()));
    // Back to a single cell, which copies the whole table; its row headings must then be heading
    // cells and its amounts plain ones.
    grid.SetRow(1);
    Select(grid, 1, 1, 1, 1);
    grid.CopyToClipboard();
    const QString html = QApplication::clipboard()->mimeData()->html();
    QVERIFY2(html.contains("<tr><th>1</th><td>$83.33</td><td>$416.67</td><td>$9,583.33</td></tr>"),
             qPrintable(html));
  }

  // Under a French locale (the C library's narrow no-break space between the groups): the
  // grid shows the locale's characters, the copied text has the no-break space a French
  // spreadsheet reads, and the HTML cells carry each amount's and date's value and format
  // for LibreOffice, their text as shown for Gnumeric. 2024-05-03 is day 45415.
  void CopiedAmountsAndDatesLandAsNumbersAndDates() {
    const std::string nnbsp = "\xE2\x80\xAF", nbsp = "\xC2\xA0";
    GridControl grid;
    // Narrow no-break space between groups of three, decimal comma, day before month, euro sign:
    // what the copy needs to read "10 082,74" as 10082.74 and 03/05/2024 as 3 May.
    grid.SetCellForms({plenvora::NumberSymbols{nnbsp, ",", {3}}, plenvora::ShortDateForm("dd/MM/yyyy"),
                       "\xE2\x82\xAC"});
    grid.SetRows(4);
    grid.SetCols(3);
    // Includes the awkward forms: ",50" with no digit before the comma, a currency sign before the
    // amount, and "Total:", which has no value. The euro literal is split from "20" because a hex
    // escape would take those digits as its own.
    const std::string cells[4][3] = {
        {" Payment  Date", "Interest Payment", "Remaining Balance"},
        {"03/05/2024", "  10" + nnbsp + "082,74", "  99" + nnbsp + "072,41"},
        {"03/05/2025", "   9" + nnbsp + "984,34", "  ,50"},
        {"Total:", "\xE2\x82\xAC" "20" + nnbsp + "067,07", ""},
    };
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) {
        grid.SetRow(r);
        grid.SetCol(c);
        grid.SetText(cells[r][c]);
      }
    // The screen keeps the narrow space and the leading blanks; only the copy changes them.
    QCOMPARE(Shown(grid, 1, 1), QString::fromStdString("  10" + nnbsp + "082,74"));
    Select(grid, 1, 1, 1, 1);
    QApplication::clipboard()->clear();
    grid.CopyToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(),
             QString::fromStdString("Payment Date\tInterest Payment\tRemaining Balance\n"
                                    "03/05/2024\t10" + nbsp + "082,74\t99" + nbsp + "072,41\n"
                                    "03/05/2025\t9" + nbsp + "984,34\t,50\n"
                                    "Total:\t\xE2\x82\xAC" "20" + nbsp + "067,07\t\n"));
    const QString html = data->html();
    // The value attribute is written with a point and no groups, whatever the locale, while the
    // cell's text keeps the narrow space. ",50" must carry 0.50, and "Total:" and the empty cell
    // no value at all.
    const QString rows[] = {
        "<tr><th>Payment Date</th><th>Interest Payment</th><th>Remaining Balance</th></tr>",
        QString::fromStdString("<tr><th sdval=\"45415\" sdnum=\"1033;0;MM/DD/YYYY\">"
                               "03/05/2024</th><td sdval=\"10082.74\" sdnum=\"1033;0;#,##0.00\">10" +
                               nnbsp + "082,74</td><td sdval=\"99072.41\" sdnum=\"1033;0;#,##0.00\">99" +
                               nnbsp + "072,41</td></tr>"),
        QString::fromStdString("<td sdval=\"0.50\" sdnum=\"1033;0;#,##0.00\">,50</td>"),
        QString::fromStdString("<tr><th>Total:</th><td sdval=\"20067.07\" "
                               "sdnum=\"1033;0;#,##0.00\">\xE2\x82\xAC" "20" +
                               nnbsp + "067,07</td><td></td></tr>"),
    };
    for (const QString& row : rows) QVERIFY2(html.contains(row), qPrintable(row + "\nnot in\n" + html));
  }

  // A two-digit year leaves the century open (05/03/51 reads as 1951): the day the screen
  // says a cell shows goes to the clipboard instead, until the cell is written again.
  void ADayTheScreenGivesGoesToTheClipboard() {
    GridControl grid;
    grid.SetCellForms({plenvora::kPlainSymbols, plenvora::ShortDateForm("MM/dd/yy"), "$"});
    grid.SetRows(3);
    grid.SetCols(2);
    const char* cells[3][2] = {{"Date", "Balance"}, {"05/03/51", "1.00"}, {"05/03/52", "2.00"}};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 2; ++c) {
        grid.SetRow(r);
        grid.SetCol(c);
        grid.SetText(cells[r][c]);
      }
    // Counted on from day 45415 for 2024-05-03: 27 years with 6 leap days make 45415 + 27 x 365 +
    // 6 = 55276. The next date is 366 days later, as 2052 is a leap year.
    grid.SetDay(1, 0, 55276);  // 2051-05-03
    grid.SetDay(2, 0, 55642);  // 2052-05-03
    grid.SetRow(2);
    grid.SetCol(0);
    // The text is the same as before, yet writing it still drops the day. The copy then has only
    // "05/03/52" to go by and gives 1952, day 19117.
    grid.SetText("05/03/52");  // written again: the day is forgotten
    grid.CopyToClipboard();
    const QString html = QApplication::clipboard()->mimeData()->html();
    QVERIFY2(html.contains("<th sdval=\"55276\" sdnum=\"1033;0;MM/DD/YYYY\">05/03/2051</th>"), qPrintable(html));
    QVERIFY2(html.contains("<th sdval=\"19117\" sdnum=\"1033;0;MM/DD/YYYY\">05/03/1952</th>"), qPrintable(html));
    // The plain text keeps the two-digit years as shown; only the HTML spells out the century.
    QCOMPARE(ClipboardText(), QString("Date\tBalance\n05/03/51\t1.00\n05/03/52\t2.00\n"));
  }

  void TheKeysAndTheContextMenuCopyAndSelectAll() {
    // In a window whose own Copy and Select All shortcuts must not take the grid's keys.
    QMainWindow window;
    int window_copies = 0;
    auto* window_copy = window.addAction("Window Copy");
    // The same key as the grid's own Copy. The count must stay 0, which shows that the focused
    // grid got the key and not the window.
    window_copy->setShortcut(QKeySequence::Copy);
    connect(window_copy, &QAction::triggered, [&] { ++window_copies; });
    auto* grid = new GridControl(&window);
    window.setCentralWidget(grid);
    FillSchedule(*grid);
    window.resize(500, 300);
    window.show();
    window.activateWindow();
    // Qt runs such shortcuts only in the active window, so the keys have to wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QCoreApplication::processEvents();

    const QString whole = "Pmt No\tInterest\tPrincipal\tRemaining Balance\n"
                          "1\t$83.33\t$416.67\t$9,583.33\n"
                          "2\t$79.86\t$420.14\t$9,163.19\n"
                          "3\t<&>\t\t\n";
    // The user picks one cell, then widens the selection with Shift+Right.
    const QRect cell = grid->visualRect(grid->model()->index(0, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The click was on model item 0,1, grid cell 1,2; the widened selection is columns 2 to 3 of
    // row 1.
    QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QString("Principal\tRemaining Balance\n$416.67\t$9,583.33\n"));
    QCOMPARE(window_copies, 0);

    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The grid's 6 x 4 cells less the heading row and the heading column.
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 5 * 3);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), whole);  // every data cell: the whole table, row headings too

    QCOMPARE(grid->contextMenuPolicy(), Qt::ActionsContextMenu);
    QAction* copy = nullptr;
    QAction* select_all = nullptr;
    for (QAction* action : grid->actions()) {
      if (action->text() == "Copy") copy = action;
      if (action->text() == "Select All") select_all = action;
    }
    QVERIFY(copy && select_all);
    QCOMPARE(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // Starts from one cell, so that an end row of 5 can come only from the action.
    Select(*grid, 2, 1, 2, 1);
    select_all->trigger();
    QCOMPARE(grid->SelEndRow(), 5);
    // Triggered directly, with no key pressed, the action must copy the selection just as Ctrl+C
    // does.
    Select(*grid, 1, 2, 2, 2);
    copy->trigger();
    QCOMPARE(ClipboardText(), QString("Principal\n$416.67\n$420.14\n"));
  }

  // A planner's print and export entries stand below Copy and Select All; Shift+F10 opens
  // the menu at the current cell, and each entry's access key runs its command.
  void APlannersEntriesJoinTheContextMenu() {
    QMainWindow window;
    auto* grid = new GridControl;
    window.setCentralWidget(grid);
    grid->SetRows(30);
    grid->SetCols(4);
    FillNumbered(*grid);
    QStringList ran;
    // The commands go by position: preview, PDF, CSV. Each adds its name to the list, so the test
    // sees which ran and how often.
    plenvora::ui::AddExportEntries(*grid, {[&] { ran << "preview"; }, [&] { ran << "pdf"; },
                                           [&] { ran << "csv"; }});
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    grid->SetRow(3);  // out of view: the filling left the view at the last row
    grid->SetCol(2);

    struct Pick {
      const char* name;
      Qt::Key key;
      const char* command;
    };
    // The keys are the letters after the ampersands in the entries' texts: V in "Pre&view", D in
    // "P&DF", S in "C&SV".
    const Pick picks[] = {{"PrintPreview", Qt::Key_V, "preview"},
                          {"SaveAsPdf", Qt::Key_D, "pdf"},
                          {"SaveAsCsv", Qt::Key_S, "csv"}};
    for (const Pick& pick : picks) {
      QStringList shown;
      QPoint at;
      QTimer poll;
      poll.setInterval(10);
      // The key click that opens the menu does not return until the menu closes, so the menu has
      // to be read and answered from a timer running meanwhile. Until it is up there is no popup
      // and the poll tries again.
      QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Stopped first, so that no later tick can press the key a second time.
        poll.stop();
        // Texts and position are taken before the key, which closes the menu.
        for (QAction* action : menu->actions()) shown << action->text();
        at = menu->pos();
        QTest::keyClick(menu, pick.key);
      });
      poll.start();
      QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);  // returns once the menu closed
      // The empty text is the separator. A menu shows what follows the tab in its shortcut column.
      QCOMPARE(shown, QStringList({"Copy", "Select All", "", "Print Pre&view...\tCtrl+P",
                                   "Save as P&DF...", "Save as C&SV..."}));
      QVERIFY2(ran.size() == 1 && ran[0] == pick.command, pick.name);
      ran.clear();
      const QRect cell = grid->visualRect(grid->model()->index(2, 1));
      // The menu may open on the cell or just beside or below it: a cell of 38 x 20 pixels allows
      // 76 x 40 from its top left corner, in screen coordinates as the menu's position is.
      QVERIFY2(QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size() * 2).contains(at),
               pick.name);
    }
    // No entry shares an access key with another.
    QSet<QKeySequence> keys;
    // A set keeps equal keys once, so two entries with the same key would make the count 2. Copy
    // and Select All have no access key and are passed over.
    for (QAction* action : grid->actions())
      if (!action->isSeparator() && !QKeySequence::mnemonic(action->text()).isEmpty())
        keys.insert(QKeySequence::mnemonic(action->text()));
    QCOMPARE(keys.size(), 3);

    // A command left empty leaves its entry out.
    GridControl other;
    plenvora::ui::AddExportEntries(other, {[] {}, {}, {}});
    // Copy, Select All, the separator and the one entry that was given a command.
    QCOMPARE(other.actions().size(), 4);
    QCOMPARE(other.actions().last()->text(), QString("Print Pre&view...\tCtrl+P"));
  }
};

// Supplies main and the QApplication that the widgets and the clipboard need. The moc output is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(GridControlTest)
#include "grid_control_test.moc"
