#pragma once
// The table of text cells the planners show their results in.
//
// Cells are indexed (row, col) from 0, row 0 and column 0 included: row 0 holds the column
// headings and column 0 the row headings. Both are drawn shaded and do not scroll (they are
// the view's header sections); the other cells are data cells. The grid has a current cell
// (Row, Col), a selected rectangle (SelStartRow..SelEndRow x SelStartCol..SelEndCol, either
// end may be the smaller) and a fill mode: SetText writes the current cell with FillMode 0
// and every cell of the selected rectangle with FillMode 1.
//
//   grid->SetRows(GridRows); grid->SetCols(6);
//   grid->SetColWidth(1, grid->ColWidth(1) + 550);          // twips
//   grid->SetHeadings({"Year", "Payment"});                  // row 0
//   grid->ClearBody();                                       // every row below it
//
// Writes are stored at once; the view hears of them once per event handler (the changed
// rectangle of all writes together) and paints when the event loop runs, so a table written
// cell by cell costs no repaint per cell. For a table that also changes size, wrap the
// writes in an UpdateBlock (or BeginUpdate/EndUpdate): the view is then rebuilt once at the
// end, in one model reset. (2,100 x 6 cells: about 4 ms in a block, 5 ms cell by cell.)
//
//   { GridControl::UpdateBlock block(*grid); for (...) { grid->SetRow(r); ...SetText(t); } }
//
// Out-of-range indexes are clamped into the grid (a grid of 0 rows or columns ignores
// writes). Visible and SetFocus are the widget's own setVisible() and setFocus(). The user
// can scroll, click and select with mouse and keys; that moves Row/Col and the selection as
// the corresponding setters would. The cells are never edited by the user. Tab leaves the
// grid (the arrow keys move between cells).
//
// Ctrl+C and the context menu's "Copy" put the selected cells on the clipboard, headed by
// their column headings, or the whole table, headings included, when nothing but the current
// cell is selected; a selection of whole rows takes their row headings along. The cells go
// as tab-separated lines and as an HTML table, so a spreadsheet pastes them as columns, and
// amounts and dates land there as numbers and dates whatever the spreadsheet's locale (see
// base/copied_cell.h): the HTML cells carry their values, the lines the amounts with
// separators a spreadsheet of the user's locale reads; the grid itself keeps showing the
// locale's own. The screen tells the grid the forms its cells are written in
// (SetCellForms). Ctrl+A and "Select All" select every data cell. A screen adds its own
// entries below those two (AddMenuEntries: a planner's "Print Preview...", "Save as PDF..."
// and "Save as CSV..."). The menu opens with the mouse's right button, the Menu key, and
// Shift+F10 (at the current cell); inside it the arrows and the entries' access keys choose.
//
// Assistive technology reads the cells through Qt's table accessibility: every cell and
// heading with its text, blanks folded; the corner cell (0, 0) as the grid's description
// ("Row headings: Payment Year"). The screen gives the grid its name (setAccessibleName).

#include <QKeySequence>
#include <QTableView>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/copied_cell.h"

namespace plenvora::ui {

class GridModel;

class GridControl : public QTableView {
  Q_OBJECT
 public:
  static constexpr int kDefaultColWidth = 570;   // twips, every column until set
  static constexpr int kDefaultRowHeight = 240;  // twips, every row until set
  static constexpr int kAlignLeft = 0;
  static constexpr int kAlignRight = 1;
  static constexpr int kAlignCentre = 2;

  // Starts with 2 rows and 2 columns (one heading row and column, one data cell).
  explicit GridControl(QWidget* parent = nullptr);
  ~GridControl() override;

  int Rows() const;
  int Cols() const;
  // Counts include row 0 / column 0. Cells inside the new size keep their text; the current
  // cell and the selection are clamped into it.
  void SetRows(int rows);
  void SetCols(int cols);

  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);

  int FillMode() const { return fill_mode_; }
  void SetFillMode(int mode) { fill_mode_ = mode == 1 ? 1 : 0; }

  // FillMode 0: the current cell; FillMode 1: every cell of the selection. UTF-8 for the
  // std::string_view form.
  void SetText(const QString& text);
  void SetText(std::string_view utf8);
  void SetText(const char* utf8) { SetText(std::string_view(utf8 ? utf8 : "")); }
  QString Text() const { return TextAt(row_, col_); }  // the current cell
  QString TextAt(int row, int col) const;

  int SelStartRow() const { return sel_start_row_; }
  int SelStartCol() const { return sel_start_col_; }
  int SelEndRow() const { return sel_end_row_; }
  int SelEndCol() const { return sel_end_col_; }
  void SetSelStartRow(int row);
  void SetSelStartCol(int col);
  void SetSelEndRow(int row);
  void SetSelEndCol(int col);

  // Widths and heights in twips, kept exactly as set (shown rounded to whole pixels).
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);

  // 0 left, 1 right, 2 centre. ColAlignment is that of the column's data cells (for column 0
  // the row headings), FixedAlignment that of its heading cell in row 0.
  void SetColAlignment(int col, int alignment);
  void SetFixedAlignment(int col, int alignment);
  int ColAlignment(int col) const;
  int FixedAlignment(int col) const;

  // Bulk writing; nests. The view is rebuilt when the outermost EndUpdate runs.
  void BeginUpdate();
  void EndUpdate();
  class UpdateBlock {
   public:
    explicit UpdateBlock(GridControl& grid) : grid_(grid) { grid_.BeginUpdate(); }
    ~UpdateBlock() { grid_.EndUpdate(); }
    UpdateBlock(const UpdateBlock&) = delete;
    UpdateBlock& operator=(const UpdateBlock&) = delete;

   private:
    GridControl& grid_;
  };

  // Empties every cell below the heading row, column 0 included, as the screens do it: the
  // selection is set to those cells, FillMode 1 writes "" into them and FillMode is 0 again.
  // The current cell stays where it was and the selection on the cleared cells.
  void ClearBody();
  // Writes `headings` into row 0 from column 0, through SetRow(0), SetCol and SetText: the
  // current cell is left on the last heading written.
  template <typename Texts>
  void SetHeadings(const Texts& headings) {
    SetRow(0);
    int col = 0;
    for (const auto& text : headings) {
      SetCol(col++);
      SetText(std::string_view(text));
    }
  }

  // Writes a block of cells at once, `cells[i][j]` to (top_row + i, left_col + j), in one
  // update, whatever the fill mode. Cells outside the grid are skipped.
  void SetBlock(int top_row, int left_col, const std::vector<std::vector<std::string>>& cells);

  // How many times the view was rebuilt (a measure for tests and benchmarks).
  int ResetCount() const;

  // The cells Copy takes, row by row (see above): headings folded to one line, data cells
  // without their aligning blanks. Trailing rows with no text in them are left out.
  std::vector<std::vector<QString>> CopiedCells() const;
  void CopyToClipboard() const;
  // The number symbols, date form and currency symbol the screen writes its cells in; the
  // plain ones and no symbol until set.
  void SetCellForms(CellForms forms) { cell_forms_ = std::move(forms); }
  // The day a date cell shows, set after its text (a later write of the cell forgets it):
  // Copy then gives spreadsheets that day, where the shown text alone, with a two-digit
  // year, leaves the century open.
  void SetDay(int row, int col, DayNumber day);
  void SelectAllCells();

  // An entry of the context menu: `caption` marks its access key with "&" (one no other
  // entry uses); `shown_key`, where not empty, is a key the window itself answers for the
  // same command (Ctrl+P), shown beside the caption.
  struct MenuEntry {
    QString caption;
    std::function<void()> run;
    QKeySequence shown_key = {};
  };
  // Adds `entries` to the context menu, after what it holds, below a line from Copy and
  // Select All.
  void AddMenuEntries(const std::vector<MenuEntry>& entries);
  // The context menu at the current cell (scrolled into view), as Shift+F10 opens it.
  void ShowContextMenu();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The cells Copy takes: rows first_row..last_row under row 0, columns first_col..last_col.
  struct CopiedArea {
    int first_row = 1, last_row = 0, first_col = 1, last_col = 0;
  };
  CopiedArea CopiedRectangle() const;
  void ApplySizes();
  void ApplySelection();
  void DescribeRowHeadings();
  void SyncSelection();
  void OnUserCurrentChanged(const QModelIndex& current);
  void OnUserSelectionChanged();

  std::unique_ptr<GridModel> model_;
  int row_ = 0;
  int col_ = 0;
  int fill_mode_ = 0;
  int sel_start_row_ = 0, sel_start_col_ = 0, sel_end_row_ = 0, sel_end_col_ = 0;
  std::vector<int> col_width_;   // twips, per column
  std::vector<int> row_height_;  // twips, per row
  bool applying_ = false;        // our own changes of the view's selection
  bool selection_pending_ = false;
  QWidget* corner_ = nullptr;
  CellForms cell_forms_;
  bool menu_has_entries_ = false;
};

}  // namespace plenvora::ui
