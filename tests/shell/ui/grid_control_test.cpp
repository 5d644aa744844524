// GridControl: the grid operations the planners use, seen through the view a user sees.

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include "shell/ui/grid_control.h"
#include "shell/ui/look.h"

using plenvora::ui::GridControl;
using plenvora::ui::Twips;

namespace {

// Every cell of a rows x cols grid gets "r,c".
void FillNumbered(GridControl& grid) {
  // Holds the view back until the block goes out of scope, so filling the grid costs one reset.
  // The current cell is left at the last one written, which the resizing test relies on.
  GridControl::UpdateBlock block(grid);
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
  // The model holds data cells only, so its indexes are one lower than the grid's: grid cell (3,
  // 2) is model index (2, 1). Headings come from the header sections with the same shift.
  QAbstractItemModel* model = grid.model();
  if (row == 0 && col == 0) return grid.TextAt(0, 0);  // painted on the corner
  if (row == 0) return model->headerData(col - 1, Qt::Horizontal).toString();
  if (col == 0) return model->headerData(row - 1, Qt::Vertical).toString();
  return model->data(model->index(row - 1, col - 1)).toString();
}

}  // namespace

// The tests write through the grid's current cell, selection and fill mode, then read back through
// the model, the headers or the view. Those settings persist between calls, so each test makes its
// own grid and the block fill test makes one per case.
class GridControlTest : public QObject {
  Q_OBJECT

 private slots:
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
      GridControl grid;
      // The size comes first because the selection is kept within the grid's rows and columns.
      grid.SetRows(6);
      grid.SetCols(4);
      FillNumbered(grid);
      grid.SetSelStartRow(c.start_row);
      grid.SetSelStartCol(c.start_col);
      grid.SetSelEndRow(c.end_row);
      grid.SetSelEndCol(c.end_col);
      // With fill mode 1 a single SetText writes to the whole selection. It is switched on after
      // the numbering, which needs each SetText to write one cell.
      grid.SetFillMode(1);
      grid.SetText("");
      grid.SetFillMode(0);
      for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 4; ++col) {
          // All 24 cells are checked, so a fill that goes too far fails as well as one that stops
          // short. For the corners (4, 3) and (2, 1), rows 2 to 4 and columns 1 to 3 must be empty
          // and the rest must keep their "r,c" text.
          const bool inside = r >= c.top && r <= c.bottom && col >= c.left && col <= c.right;
          const QString expected = inside ? QString() : QString("%1,%2").arg(r).arg(col);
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
    // Counting over the whole grid shows that nothing else was written: had the selection been
    // filled, its six cells would have held text too.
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
    // Setting up and showing the grid may cause resets of their own, so the test compares counts
    // before and after.
    const int before = grid.ResetCount();
    {
      GridControl::UpdateBlock block(grid);
      grid.SetRows(2102);  // 2,100 payments, the heading row and a totals row
      grid.SetCols(6);
      for (int r = 1; r <= 2100; ++r)
        for (int c = 0; c < 6; ++c) {
          grid.SetRow(r);
          grid.SetCol(c);
          // Six columns fit within the step of ten, so no two cells share a text and a misplaced
          // one would show: cell (2100, 5) holds 21005.
          grid.SetText(QString::number(r * 10 + c));
        }
    }
    QCOMPARE(grid.ResetCount() - before, 1);
    QCOMPARE(grid.model()->rowCount(), 2101);
    QCOMPARE(grid.model()->columnCount(), 5);
    QCOMPARE(Shown(grid, 2100, 5), QString("21005"));
    QCOMPARE(Shown(grid, 1500, 0), QString("15000"));

    // SetBlock is one reset as well.
    const int before_block = grid.ResetCount();
    // The first two arguments are the top left cell, so "d", one row down and one column right,
    // lands in (2, 2).
    grid.SetBlock(1, 1, {{"a", "b"}, {"c", "d"}});
    QCOMPARE(grid.ResetCount() - before_block, 1);
    QCOMPARE(Shown(grid, 2, 2), QString("d"));
  }

  void CellByCellWritesReachTheViewAsOneNotice() {
    GridControl grid;
    grid.SetRows(101);
    grid.SetCols(3);
    // Delivers the notices left over from sizing the grid, so that they are not counted below.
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
    QCOMPARE(grid.TextAt(100, 2), QString("100"));  // stored at once
    QCoreApplication::processEvents();
    // Of the 300 writes, 200 go to data cells and 100 to the headings in column 0. The model
    // reports these two kinds by different signals, so one of each is expected.
    QCOMPARE(data_notices, 1);
    QCOMPARE(heading_notices, 1);  // the row headings of column 0
    QCOMPARE(grid.ResetCount(), resets);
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
    // Shrinking from 5 rows to 3 leaves rows 0 to 2, so a selection end and a current row of 4
    // must both come back to 2.
    grid.SetRows(3);
    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.SelEndRow(), 2);
    QCOMPARE(grid.Row(), 2);  // the current cell was the last written, row 4
    QCOMPARE(grid.TextAt(2, 2), QString("2,2"));
    grid.SetRows(6);
    QCOMPARE(grid.TextAt(2, 1), QString("2,1"));
    QCOMPARE(grid.TextAt(5, 1), QString());  // new rows start empty
  }

  void WidthsHeightsAndAlignmentsReachTheView() {
    GridControl grid;
    grid.SetRows(3);
    grid.SetCols(3);
    QCOMPARE(grid.ColWidth(1), GridControl::kDefaultColWidth);
    // A pixel is 15 twips here: 1090 / 15 is 72.7, shown as 73 pixels. Grid column 0 is the view's
    // vertical header, and grid column 2 is the view's column 1.
    grid.SetColWidth(0, grid.ColWidth(0) + 520);  // 1090 twips -> 72.7 -> 73 px
    grid.SetColWidth(2, grid.ColWidth(2) + 700);  // 1270 twips -> 84.7 -> 85 px
    grid.SetRowHeight(0, 500);                    // 33.3 -> 33 px
    QCOMPARE(grid.ColWidth(0), 1090);             // kept in twips, not rounded
    QCOMPARE(grid.verticalHeader()->width(), 73);
    QCOMPARE(grid.columnWidth(1), 85);
    QCOMPARE(grid.columnWidth(0), Twips(GridControl::kDefaultColWidth));
    QCOMPARE(grid.horizontalHeader()->height(), 33);

    // Column alignment applies to the data cells, and fixed alignment to the heading above them.
    // So column 1 has right-aligned data under a left-aligned heading, and column 2 the reverse
    // case: left-aligned data under a centred heading.
    grid.SetColAlignment(1, GridControl::kAlignRight);
    grid.SetColAlignment(0, GridControl::kAlignCentre);
    grid.SetFixedAlignment(2, GridControl::kAlignCentre);
    QAbstractItemModel* model = grid.model();
    // The role's value can also hold vertical flags, so these are masked out before comparing.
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
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
    // grid, whose headers would shift the position.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(grid.Row(), 3);
    QCOMPARE(grid.Col(), 2);
    // A click also shrinks the selection to the clicked cell, so its start row and end column
    // follow.
    QCOMPARE(grid.SelStartRow(), 3);
    QCOMPARE(grid.SelEndCol(), 2);
    grid.setVisible(false);
    QVERIFY(!grid.isVisible());
  }
};

QTEST_MAIN(GridControlTest)
#include "grid_control_test.moc"
