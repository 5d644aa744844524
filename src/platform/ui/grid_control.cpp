/*
 * Shows a table of text cells in a Qt table view whose items begin at cell (1, 1), while row 0 and
 * column 0 feed its headers and cell (0, 0) the corner button. Writes go into the model, which
 * gathers its change notices until the event loop next runs or, in a bulk update, resets the view
 * when the outermost update ends. The control holds the current cell and the selection in grid
 * numbers, pushes them to the view with a delay, and takes them back when the user moves in the
 * view. Copying works from the same numbers.
 */
#include "platform/ui/grid_control.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

// A value other than the right and centre constants falls back to left.
Qt::Alignment ToQtAlignment(int alignment) {
  switch (alignment) {
    case GridControl::kAlignRight:
      return Qt::AlignRight | Qt::AlignVCenter;
    case GridControl::kAlignCentre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// Paints a heading cell as a header section with its text, headings of row 0 word-wrapped
// inside their (usually taller) cell.
void PaintHeading(QPainter* painter, const QWidget* widget, const QRect& rect,
                  const QString& text, Qt::Alignment alignment, bool wrap) {
  QStyleOptionHeader option;
  option.initFrom(widget);
  option.rect = rect;
  option.state |= QStyle::State_Raised;
  widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
  // Save and restore keep this cell's font, pen and clip from reaching the next section, which is
  // drawn with the same painter.
  painter->save();
  painter->setFont(widget->font());
  // The corner button is disabled (it must not select all); its heading still reads as one.
  painter->setPen(widget->palette().color(QPalette::Active, QPalette::ButtonText));
  // Text too long for its cell is cut at the cell's edge instead of running over the neighbouring
  // heading.
  painter->setClipRect(rect);
  const int flags = int(alignment) | (wrap ? int(Qt::TextWordWrap) : 0);
  painter->drawText(rect.adjusted(3, 1, -3, -1), flags, text);
  painter->restore();
}

class GridHeader : public QHeaderView {
 public:
  GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setTextElideMode(Qt::ElideNone);
  }

 protected:
  // Section n is cell (0, n + 1) in the horizontal header and cell (n + 1, 0) in the vertical one;
  // the model's headerData() does that shift. Only the horizontal header wraps its text.
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    if (!rect.isValid()) return;
    const QString text = model()->headerData(section, orientation(), Qt::DisplayRole).toString();
    const auto alignment = Qt::Alignment(
        model()->headerData(section, orientation(), Qt::TextAlignmentRole).toInt());
    PaintHeading(painter, this, rect, text, alignment, orientation() == Qt::Horizontal);
  }
};

}  // namespace

// A cell as assistive technology reads it: the blanks that align the figures and break the
// headings inside their cells folded away ("     Annual       Investment" is "Annual
// Investment").
QString Spoken(const QString& cell) { return cell.simplified(); }

// All cells, headings included, row-major. The view sees rows 1.. and columns 1.. as its
// items and row 0 / column 0 as header data; cell (0, 0) is painted on the corner.
class GridModel : public QAbstractTableModel {
 public:
  int rows() const { return rows_; }
  int cols() const { return cols_; }
  int resets() const { return resets_; }
  bool updating() const { return update_depth_ > 0; }

  // Does not check its range, so callers do. The reference points into `cells_` and ends with the
  // next Resize().
  const QString& Cell(int row, int col) const { return cells_[Index(row, col)]; }
  std::optional<DayNumber> Day(int row, int col) const {
    const DayNumber day = days_[Index(row, col)];
    return day == kNoDay ? std::nullopt : std::optional<DayNumber>(day);
  }
  void SetDay(int row, int col, DayNumber day) { days_[Index(row, col)] = day; }

  // Changes the size and keeps the texts and days of the cells that both sizes share. New cells
  // are empty, and a negative size counts as 0.
  void Resize(int rows, int cols) {
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == rows_ && cols == cols_) return;
    std::vector<QString> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    std::vector<DayNumber> days(cells.size(), kNoDay);
    for (int r = 0; r < std::min(rows, rows_); ++r)
      for (int c = 0; c < std::min(cols, cols_); ++c) {
        // The target index uses the new width, the source index the old one through `cols_`, so
        // `cols_` may change only after this loop. Going from 2 to 4 columns, cell (1, 1) moves
        // from position 3 to position 5.
        cells[static_cast<size_t>(r) * cols + c] = std::move(cells_[Index(r, c)]);
        days[static_cast<size_t>(r) * cols + c] = days_[Index(r, c)];
      }
    days_ = std::move(days);
    // A column that is cut off loses its alignment; if it is added again it starts at the left.
    col_alignment_.resize(static_cast<size_t>(cols), GridControl::kAlignLeft);
    fixed_alignment_.resize(static_cast<size_t>(cols), GridControl::kAlignLeft);
    // In a bulk update the storage changes at once but the view is not told; `dirty_` makes the
    // outermost EndUpdate() reset it.
    if (updating()) {
      cells_ = std::move(cells);
      rows_ = rows;
      cols_ = cols;
      dirty_ = true;
      return;
    }
    beginResetModel();
    cells_ = std::move(cells);
    rows_ = rows;
    cols_ = cols;
    pending_ = false;  // the reset shows everything
    endResetModel();
    ++resets_;
  }

  // Writes a rectangle (inclusive, already inside the grid) and tells the view once.
  void Fill(int top, int left, int bottom, int right, const QString& text) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) {
        cells_[Index(r, c)] = text;
        // A day belongs to the text it was set for, so a new text drops it. SetDay() therefore has
        // to follow the write of its cell.
        days_[Index(r, c)] = kNoDay;
      }
    Changed(top, left, bottom, right);
  }

  // Writes one cell without a notice; the caller reports the whole lot through Changed()
  // afterwards, as SetBlock() does.
  void SetCellQuiet(int row, int col, const QString& text) {
    cells_[Index(row, col)] = text;
    days_[Index(row, col)] = kNoDay;
  }

  // Tells the view which cells changed. Outside a bulk update the notices of one event
  // handler are gathered into one rectangle and sent when the event loop next runs (the
  // view paints only then anyway), so a table written cell by cell costs one notice.
  void Changed(int top, int left, int bottom, int right) {
    // No rectangle is needed here, since the end of the update rebuilds the whole view.
    if (updating()) {
      dirty_ = true;
      return;
    }
    if (!pending_) {
      pending_ = true;
      pending_top_ = top, pending_left_ = left, pending_bottom_ = bottom, pending_right_ = right;
      // Only the first notice starts a timer; later ones widen the rectangle it will send. With
      // the model as the timer's context, the call is dropped if the model is destroyed first.
      QTimer::singleShot(0, this, [this] { Flush(); });
      return;
    }
    // The result is the smallest rectangle around both areas: notices for cells (1, 1) and (5, 3)
    // become rows 1 to 5 and columns 1 to 3, 15 cells in all.
    pending_top_ = std::min(pending_top_, top);
    pending_left_ = std::min(pending_left_, left);
    pending_bottom_ = std::max(pending_bottom_, bottom);
    pending_right_ = std::max(pending_right_, right);
  }

  // Splits the gathered rectangle into the parts Qt knows. Rows 0 to 3 by columns 0 to 2 become
  // horizontal sections 0 to 1, vertical sections 0 to 2, items (0, 0) to (2, 1), and the corner.
  void Flush() {
    if (!pending_) return;
    pending_ = false;
    const int top = pending_top_, left = pending_left_;
    const int bottom = std::min(pending_bottom_, rows_ - 1);
    const int right = std::min(pending_right_, cols_ - 1);
    // With a heading row alone, SetColAlignment() reports rows 1 to 0; such an empty rectangle
    // ends here.
    if (bottom < top || right < left) return;
    if (top == 0 && right >= 1)
      emit headerDataChanged(Qt::Horizontal, std::max(left, 1) - 1, right - 1);
    if (left == 0 && bottom >= 1)
      emit headerDataChanged(Qt::Vertical, std::max(top, 1) - 1, bottom - 1);
    if (bottom >= 1 && right >= 1)
      emit dataChanged(index(std::max(top, 1) - 1, std::max(left, 1) - 1),
                       index(bottom - 1, right - 1), {Qt::DisplayRole, Qt::AccessibleTextRole});
    if (top == 0 && left == 0 && corner_changed) corner_changed();
  }

  // Aligns the cells below the heading row. For column 0 these are the row headings, which the
  // vertical header draws.
  void SetColAlignment(int col, int alignment) {
    col_alignment_[col] = alignment;
    if (col == 0)
      Changed(1, 0, rows_ - 1, 0);
    else
      Changed(1, col, rows_ - 1, col);
  }
  // Aligns the heading in row 0 alone. For column 0 that is the corner cell, repainted through
  // `corner_changed`.
  void SetFixedAlignment(int col, int alignment) {
    fixed_alignment_[col] = alignment;
    Changed(0, col, 0, col);
  }
  int ColAlignment(int col) const { return col_alignment_[col]; }
  int FixedAlignment(int col) const { return fixed_alignment_[col]; }

  // Updates nest: after two calls the first EndUpdate() only lowers the depth to 1, and the second
  // one rebuilds the view.
  void BeginUpdate() { ++update_depth_; }
  // true when the view was rebuilt.
  bool EndUpdate() {
    // The test for 0 comes first, so an EndUpdate() without its BeginUpdate() cannot take the
    // depth below zero.
    if (update_depth_ == 0 || --update_depth_ > 0 || !dirty_) return false;
    dirty_ = false;
    // The reset covers notices gathered before the update too; a timer still waiting for them
    // finds nothing pending and does nothing.
    pending_ = false;
    beginResetModel();
    endResetModel();
    ++resets_;
    if (corner_changed) corner_changed();
    return true;
  }

  // The heading row is not an item, so 5 stored rows are 4 to the view, and an empty grid gives 0
  // rather than -1. Items have no children, hence 0 for a valid parent.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(rows_ - 1, 0);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(cols_ - 1, 0);
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // The view may ask with its old counts while a bulk update is collecting writes.
    if (!index.isValid() || index.row() + 1 >= rows_ || index.column() + 1 >= cols_) return {};
    const int col = index.column() + 1;
    if (role == Qt::DisplayRole) return Cell(index.row() + 1, col);
    if (role == Qt::AccessibleTextRole) return Spoken(Cell(index.row() + 1, col));
    if (role == Qt::TextAlignmentRole) return int(ToQtAlignment(col_alignment_[col]));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal) {
      if (section < 0 || section + 1 >= cols_ || rows_ == 0) return {};
      if (role == Qt::DisplayRole) return Cell(0, section + 1);
      if (role == Qt::AccessibleTextRole) return Spoken(Cell(0, section + 1));
      // Column headings follow the fixed alignment of their own column, while row headings below
      // all follow the column alignment of column 0.
      if (role == Qt::TextAlignmentRole) return int(ToQtAlignment(fixed_alignment_[section + 1]));
      return {};
    }
    if (section < 0 || section + 1 >= rows_ || cols_ == 0) return {};
    if (role == Qt::DisplayRole) return Cell(section + 1, 0);
    if (role == Qt::AccessibleTextRole) return Spoken(Cell(section + 1, 0));
    if (role == Qt::TextAlignmentRole) return int(ToQtAlignment(col_alignment_[0]));
    return {};
  }
  // No editable flag: cells can be selected and copied, but their text comes from the program.
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }

  // Called when cell (0, 0) may have changed, by Flush() and at the end of a bulk update. The
  // corner lies outside both headers, so no model signal reaches it.
  std::function<void()> corner_changed;

 private:
  // Row-major position by the present width, which ties each stored position to `cols_`. The
  // factors are widened before they are multiplied, so a large table does not overflow int.
  size_t Index(int row, int col) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  }

  // Both counts include the headings, unlike rowCount() and columnCount().
  int rows_ = 0;
  int cols_ = 0;
  // No day known for the cell: its text is all there is.
  static constexpr DayNumber kNoDay = std::numeric_limits<DayNumber>::min();

  std::vector<QString> cells_;
  std::vector<DayNumber> days_;  // the day a date cell shows, as the screen said (SetDay)
  std::vector<int> col_alignment_;
  std::vector<int> fixed_alignment_;
  int update_depth_ = 0;
  // Something changed during the bulk update, so its end must reset the view.
  bool dirty_ = false;
  // A rectangle is waiting and its timer is running; the four bounds below, inclusive and in grid
  // numbers, mean something only while this is true.
  bool pending_ = false;
  int pending_top_ = 0, pending_left_ = 0, pending_bottom_ = 0, pending_right_ = 0;
  int resets_ = 0;
};

GridControl::GridControl(QWidget* parent)
    : QTableView(parent), model_(std::make_unique<GridModel>()) {
  setHorizontalHeader(new GridHeader(Qt::Horizontal, this));
  setVerticalHeader(new GridHeader(Qt::Vertical, this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // Lets columns be as narrow as one pixel; the style's own minimum would widen the narrow ones.
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setStretchLastSection(false);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(Twips(kDefaultRowHeight));
  horizontalHeader()->setDefaultSectionSize(Twips(kDefaultColWidth));
  // The selection model comes into being with this call, so the connections to it have to be made
  // further down.
  setModel(model_.get());
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // One connected block at a time is what lets four numbers, the `sel_` fields, describe the
  // user's selection completely.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setFocusPolicy(Qt::StrongFocus);
  // Tab leaves the grid for the next control; the arrow keys move through the cells. (With
  // Tab moving from cell to cell a keyboard user could not get past a 2,100-row schedule.)
  setTabKeyNavigation(false);
  // Shown with their keys; the keys themselves are taken in keyPressEvent, ahead of any
  // window shortcut on the same key.
  auto* copy = new QAction(QStringLiteral("Copy"), this);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this, [this] { CopyToClipboard(); });
  auto* select_all = new QAction(QStringLiteral("Select All"), this);
  select_all->setShortcut(QKeySequence::SelectAll);
  select_all->setShortcutContext(Qt::WidgetShortcut);
  connect(select_all, &QAction::triggered, this, [this] { SelectAllCells(); });
  addAction(copy);
  addAction(select_all);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  // QTableView makes its corner button itself and has no getter for it, so it is looked up among
  // the children. Its painting is taken over in eventFilter().
  if (auto* corner = findChild<QAbstractButton*>()) {
    corner_ = corner;
    corner->installEventFilter(this);
  }
  model_->corner_changed = [this] {
    if (corner_) corner_->update();
    DescribeRowHeadings();
  };
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { OnUserCurrentChanged(current); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { OnUserSelectionChanged(); });
  // Starts with one heading row, one heading column and a single data cell.
  SetRows(2);
  SetCols(2);
}

GridControl::~GridControl() {
  // The view must let go of the model before the model goes.
  setModel(nullptr);
}

int GridControl::Rows() const { return model_->rows(); }
int GridControl::Cols() const { return model_->cols(); }
int GridControl::ResetCount() const { return model_->resets(); }

// Rows that remain keep their text and height, new ones get the default height. The current cell
// and both selection ends are pulled inside: cut from 10 rows to 4, a current row of 7 becomes 3.
void GridControl::SetRows(int rows) {
  rows = std::max(rows, 0);
  row_height_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  model_->Resize(rows, model_->cols());
  const int last = std::max(rows - 1, 0);
  row_ = std::min(row_, last);
  sel_start_row_ = std::min(sel_start_row_, last);
  sel_end_row_ = std::min(sel_end_row_, last);
  // During a bulk update the sizes and the selection wait for EndUpdate(), which applies both.
  if (!model_->updating()) {
    ApplySizes();
    ApplySelection();
  }
}

void GridControl::SetCols(int cols) {
  cols = std::max(cols, 0);
  col_width_.resize(static_cast<size_t>(cols), kDefaultColWidth);
  model_->Resize(model_->rows(), cols);
  const int last = std::max(cols - 1, 0);
  col_ = std::min(col_, last);
  sel_start_col_ = std::min(sel_start_col_, last);
  sel_end_col_ = std::min(sel_end_col_, last);
  if (!model_->updating()) {
    ApplySizes();
    ApplySelection();
  }
}

// Clamps instead of refusing: row 50 of a 10-row grid selects row 9. Row 0 is allowed, so that
// SetText() can write headings. The selection's ends are left alone.
void GridControl::SetRow(int row) {
  row_ = std::clamp(row, 0, std::max(Rows() - 1, 0));
  ApplySelection();
}

void GridControl::SetCol(int col) {
  col_ = std::clamp(col, 0, std::max(Cols() - 1, 0));
  ApplySelection();
}

// Empties the area below the column headings by filling a selection: with 10 rows and 4 columns,
// rows 1 to 9 and columns 0 to 3, row headings included. Afterwards the fill mode is 0, whatever
// it was before, and the selection still covers that area.
void GridControl::ClearBody() {
  SetSelStartRow(1);
  SetSelStartCol(0);
  SetSelEndRow(Rows() - 1);
  SetSelEndCol(Cols() - 1);
  SetFillMode(1);
  SetText(QString());
  SetFillMode(0);
}

void GridControl::SetText(std::string_view utf8) {
  SetText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

// In fill mode 1 the text goes into every cell of the selection, otherwise into the current cell
// alone. A grid without rows or columns ignores it.
void GridControl::SetText(const QString& text) {
  if (Rows() == 0 || Cols() == 0) return;
  if (fill_mode_ == 1) {
    // The ends may stand in either order; a start row of 5 and an end row of 2 fill rows 2 to 5.
    model_->Fill(std::min(sel_start_row_, sel_end_row_), std::min(sel_start_col_, sel_end_col_),
                 std::max(sel_start_row_, sel_end_row_), std::max(sel_start_col_, sel_end_col_),
                 text);
  } else {
    model_->Fill(row_, col_, row_, col_, text);
  }
}

QString GridControl::TextAt(int row, int col) const {
  if (row < 0 || col < 0 || row >= Rows() || col >= Cols()) return {};
  return model_->Cell(row, col);
}

// The four ends are set one by one and clamped separately, so a start may lie past its end until
// the other call comes. The readers sort them, and since the view follows later it never shows the
// steps between.
void GridControl::SetSelStartRow(int row) {
  sel_start_row_ = std::clamp(row, 0, std::max(Rows() - 1, 0));
  ApplySelection();
}
void GridControl::SetSelStartCol(int col) {
  sel_start_col_ = std::clamp(col, 0, std::max(Cols() - 1, 0));
  ApplySelection();
}
void GridControl::SetSelEndRow(int row) {
  sel_end_row_ = std::clamp(row, 0, std::max(Rows() - 1, 0));
  ApplySelection();
}
void GridControl::SetSelEndCol(int col) {
  sel_end_col_ = std::clamp(col, 0, std::max(Cols() - 1, 0));
  ApplySelection();
}

int GridControl::ColWidth(int col) const {
  if (col < 0 || col >= Cols()) return kDefaultColWidth;
  return col_width_[static_cast<size_t>(col)];
}

// A column outside the grid is ignored and a negative width becomes 0. In a bulk update only the
// number is stored.
void GridControl::SetColWidth(int col, int twips) {
  if (col < 0 || col >= Cols()) return;
  col_width_[static_cast<size_t>(col)] = std::max(twips, 0);
  if (!model_->updating()) ApplySizes();
}

int GridControl::RowHeight(int row) const {
  if (row < 0 || row >= Rows()) return kDefaultRowHeight;
  return row_height_[static_cast<size_t>(row)];
}

void GridControl::SetRowHeight(int row, int twips) {
  if (row < 0 || row >= Rows()) return;
  row_height_[static_cast<size_t>(row)] = std::max(twips, 0);
  if (!model_->updating()) ApplySizes();
}

void GridControl::SetColAlignment(int col, int alignment) {
  if (col < 0 || col >= Cols()) return;
  model_->SetColAlignment(col, alignment);
}

void GridControl::SetFixedAlignment(int col, int alignment) {
  if (col < 0 || col >= Cols()) return;
  model_->SetFixedAlignment(col, alignment);
}

int GridControl::ColAlignment(int col) const {
  return col >= 0 && col < Cols() ? model_->ColAlignment(col) : kAlignLeft;
}

int GridControl::FixedAlignment(int col) const {
  return col >= 0 && col < Cols() ? model_->FixedAlignment(col) : kAlignLeft;
}

void GridControl::BeginUpdate() { model_->BeginUpdate(); }

// Sizes and selection are applied when the outermost update ends, even if no cell changed, since
// widths and heights set meanwhile were only stored. They must come after the model's reset, which
// makes the view forget both.
void GridControl::EndUpdate() {
  const bool was_updating = model_->updating();
  model_->EndUpdate();
  if (was_updating && !model_->updating()) {
    ApplySizes();
    ApplySelection();
  }
}

// Writes lines of text with their first cell at (`top_row`, `left_col`). Lines may differ in
// length; cells past the end of a short line keep what they had.
void GridControl::SetBlock(int top_row, int left_col,
                           const std::vector<std::vector<std::string>>& cells) {
  UpdateBlock block(*this);
  for (size_t i = 0; i < cells.size(); ++i) {
    // The sum is taken in a wider type, so a start near the int limit cannot overflow before the
    // range check. Cells outside the grid are skipped one by one: with `top_row` -1 the first line
    // is dropped and the second lands in row 0.
    const long long row = static_cast<long long>(top_row) + static_cast<long long>(i);
    if (row < 0 || row >= Rows()) continue;
    for (size_t j = 0; j < cells[i].size(); ++j) {
      const long long col = static_cast<long long>(left_col) + static_cast<long long>(j);
      if (col < 0 || col >= Cols()) continue;
      model_->SetCellQuiet(static_cast<int>(row), static_cast<int>(col),
                           QString::fromStdString(cells[i][j]));
    }
  }
  if (!cells.empty()) model_->Changed(0, 0, Rows() - 1, Cols() - 1);
}

// Hands the stored twips to the view in pixels. Grid column c is view column c - 1; column 0's
// width becomes the width of the vertical header, and row 0's height the height of the horizontal
// one.
void GridControl::ApplySizes() {
  const int cols = Cols();
  const int rows = Rows();
  verticalHeader()->setVisible(cols > 0);
  horizontalHeader()->setVisible(rows > 0);
  if (cols > 0) verticalHeader()->setFixedWidth(Twips(col_width_[0]));
  for (int c = 1; c < cols; ++c) setColumnWidth(c - 1, Twips(col_width_[static_cast<size_t>(c)]));
  if (rows > 0) horizontalHeader()->setFixedHeight(Twips(row_height_[0]));
  for (int r = 1; r < rows; ++r) {
    const int height = row_height_[static_cast<size_t>(r)];
    if (height != kDefaultRowHeight) setRowHeight(r - 1, Twips(height));
  }
}

void GridControl::ApplySelection() {
  // Like the cell notices, the view's selection follows once per event handler: a table
  // written cell by cell moves the current cell thousands of times.
  if (selection_pending_) return;
  selection_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    selection_pending_ = false;
    SyncSelection();
  });
}

void GridControl::SyncSelection() {
  // The view's counts may lag behind the model's now; EndUpdate() asks for the selection again.
  if (model_->updating()) return;
  // The calls below fire the same signals as a user's move. Without this flag the handlers would
  // write the view's rectangle back, and a selection starting at row 0 would turn into one
  // starting at row 1.
  applying_ = true;
  QItemSelectionModel* selection = selectionModel();
  // Headings cannot be selected in the view, so the rectangle is cut to the data cells: rows 0 to
  // 3 by columns 0 to 2 select items (0, 0) to (2, 1).
  const int top = std::max(std::min(sel_start_row_, sel_end_row_), 1);
  const int bottom = std::max(sel_start_row_, sel_end_row_);
  const int left = std::max(std::min(sel_start_col_, sel_end_col_), 1);
  const int right = std::max(sel_start_col_, sel_end_col_);
  // NoUpdate moves the current cell without touching the selection. When the current cell is a
  // heading, the view's own stays where it was.
  if (row_ >= 1 && col_ >= 1)
    selection->setCurrentIndex(model_->index(row_ - 1, col_ - 1), QItemSelectionModel::NoUpdate);
  // A selection within row 0 gives top 1 and bottom 0, so nothing is selected in the view.
  if (bottom >= top && right >= left && bottom >= 1 && right >= 1) {
    selection->select(QItemSelection(model_->index(top - 1, left - 1),
                                     model_->index(bottom - 1, right - 1)),
                      QItemSelectionModel::ClearAndSelect);
  } else {
    selection->clearSelection();
  }
  applying_ = false;
}

void GridControl::OnUserCurrentChanged(const QModelIndex& current) {
  if (applying_ || !current.isValid()) return;
  row_ = current.row() + 1;
  col_ = current.column() + 1;
}

void GridControl::OnUserSelectionChanged() {
  if (applying_) return;
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  // An emptied selection leaves the last stored rectangle in force.
  if (selected.isEmpty()) return;
  int top = selected.front().row(), bottom = top;
  int left = selected.front().column(), right = left;
  for (const QModelIndex& index : selected) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  sel_start_row_ = top + 1;
  sel_end_row_ = bottom + 1;
  sel_start_col_ = left + 1;
  sel_end_col_ = right + 1;
}

void GridControl::DescribeRowHeadings() {
  // Qt's table accessibility offers no text for the corner cell, which heads the column of
  // row headings (" Payment  Year"); the grid's description carries it instead.
  const QString heading = Rows() > 0 && Cols() > 0 ? Spoken(model_->Cell(0, 0)) : QString();
  const QString description =
      heading.isEmpty() ? QString() : QStringLiteral("Row headings: ") + heading;
  // Runs after each notice that touches the corner, so an unchanged description is not set again.
  if (accessibleDescription() != description) setAccessibleDescription(description);
}

// Decides which body rows and columns a copy takes; the heading row is added by CopiedCells(). If
// every row is blank, `last_row` ends one below `first_row` and the heading line is copied alone.
GridControl::CopiedArea GridControl::CopiedRectangle() const {
  const int rows = Rows(), cols = Cols();
  if (rows == 0 || cols == 0) return {};
  // The data-cell rectangle selected, as the view shows it (headings are never selected).
  const int top = std::max(std::min(sel_start_row_, sel_end_row_), 1);
  const int bottom = std::max(sel_start_row_, sel_end_row_);
  const int left = std::max(std::min(sel_start_col_, sel_end_col_), 1);
  const int right = std::max(sel_start_col_, sel_end_col_);
  // A single selected cell does not count as a block, so with just the current cell marked the
  // whole table is copied.
  const bool block = bottom >= top && right >= left && (bottom > top || right > left);
  CopiedArea area{1, rows - 1, 0, cols - 1};
  if (block) {
    area.first_row = top, area.last_row = bottom;
    // A selection across all data columns takes the row headings along; a narrower one does not.
    area.first_col = left == 1 && right == cols - 1 ? 0 : left;
    area.last_col = right;
  }
  // Budget sides and cleared schedules end in rows that were never written.
  auto blank = [&](int row) {
    // Row headings are not looked at: a last row with a heading but no figures is still dropped.
    for (int c = std::max(area.first_col, 1); c <= area.last_col; ++c)
      if (!model_->Cell(row, c).trimmed().isEmpty()) return false;
    return true;
  };
  while (area.last_row >= area.first_row && blank(area.last_row)) --area.last_row;
  return area;
}

std::vector<std::vector<QString>> GridControl::CopiedCells() const {
  std::vector<std::vector<QString>> out;
  const CopiedArea area = CopiedRectangle();
  if (area.last_col < area.first_col) return out;
  auto take = [&](int row) {
    std::vector<QString> line;
    for (int c = area.first_col; c <= area.last_col; ++c) {
      const QString& cell = model_->Cell(row, c);
      // Headings are broken and padded to fit their cells; figures only padded.
      line.push_back(row == 0 || c == 0 ? Spoken(cell) : cell.trimmed());
    }
    out.push_back(std::move(line));
  };
  // The heading line always comes first, so line r of the result, from 1 on, is grid row
  // `first_row` + r - 1. CopyToClipboard() relies on this to find each cell's day.
  take(0);
  for (int r = area.first_row; r <= area.last_row; ++r) take(r);
  return out;
}

// Records the day behind a date cell, for copying; the shown text does not change, so the view is
// not told. A cell outside the grid is ignored.
void GridControl::SetDay(int row, int col, DayNumber day) {
  if (row >= 0 && row < Rows() && col >= 0 && col < Cols()) model_->SetDay(row, col, day);
}

// Puts the same cells on the clipboard twice: as lines of tab-separated text, and as an HTML table
// that also carries values and number formats.
void GridControl::CopyToClipboard() const {
  const auto cells = CopiedCells();
  if (cells.empty()) return;
  const CopiedArea area = CopiedRectangle();
  QString text;
  QString html = QStringLiteral("<meta charset=\"utf-8\"><table>");
  for (size_t r = 0; r < cells.size(); ++r) {
    html += QStringLiteral("<tr>");
    for (size_t c = 0; c < cells[r].size(); ++c) {
      QString cell = cells[r][c];
      // A tab or line end inside a cell would split it in two on pasting.
      cell.replace(QLatin1Char('\t'), QLatin1Char(' '));
      cell.replace(QLatin1Char('\n'), QLatin1Char(' '));
      cell.replace(QLatin1Char('\r'), QLatin1Char(' '));
      // A line is as wide as the grid only when column 0 was copied, so the width tells whether
      // its first cell is a row heading.
      const bool heading = r == 0 || (c == 0 && cells[r].size() == static_cast<size_t>(Cols()));
      const QLatin1StringView tag = heading ? QLatin1StringView("th") : QLatin1StringView("td");
      // Column headings are words; every other cell may be an amount or a date.
      const CopiedCell copied =
          r == 0 ? CopiedCell{CopiedCell::Kind::kText, cell.toStdString(), cell.toStdString(), {}, {}}
                 : ReadCopiedCell(cell.toStdString(), cell_forms_,
                                  model_->Day(area.first_row + static_cast<int>(r) - 1,
                                              area.first_col + static_cast<int>(c)));
      QString attributes;
      if (copied.kind != CopiedCell::Kind::kText) {
        // LibreOffice's value and format attributes, its number format in en-US terms (1033),
        // converted to the spreadsheet's own language (0).
        attributes = QStringLiteral(" sdval=\"%1\" sdnum=\"%2\"")
                         .arg(QString::fromStdString(copied.value),
                              QString::fromStdString("1033;0;" + copied.number_format).toHtmlEscaped());
      }
      if (c > 0) text += QLatin1Char('\t');
      text += QString::fromStdString(copied.text);
      // All three strings go in with one arg() call, so a cell that itself contains "%1" is not
      // taken for a place marker. Escaping keeps "<" and "&" in a cell from being read as markup.
      html += QStringLiteral("<%1%2>%3</%1>")
                  .arg(tag, attributes, QString::fromStdString(copied.html_text).toHtmlEscaped());
    }
    html += QStringLiteral("</tr>");
    text += QLatin1Char('\n');
  }
  html += QStringLiteral("</table>");
  auto* data = new QMimeData;
  data->setText(text);
  data->setHtml(html);
  // The clipboard takes ownership of `data`.
  QApplication::clipboard()->setMimeData(data);
}

// Adds entries below Copy and Select All. The separator is added once, before the first entry,
// however often this is called.
void GridControl::AddMenuEntries(const std::vector<MenuEntry>& entries) {
  if (entries.empty()) return;
  if (!menu_has_entries_) {
    auto* line = new QAction(this);
    line->setSeparator(true);
    addAction(line);
    menu_has_entries_ = true;
  }
  for (const MenuEntry& entry : entries) {
    // A menu shows what follows a tab as the entry's key, without taking the key itself.
    QString text = entry.caption;
    if (!entry.shown_key.isEmpty())
      text += QLatin1Char('\t') + entry.shown_key.toString(QKeySequence::NativeText);
    auto* action = new QAction(text, this);
    // The function is copied into the handler, because `entry` belongs to the caller's list and
    // may be gone when the menu is used.
    connect(action, &QAction::triggered, this, [run = entry.run] {
      if (run) run();
    });
    addAction(action);
  }
}

// Opens the menu at the current cell, scrolled into view first so that its rectangle is the one on
// screen. When the current cell is a heading the index is invalid, and the menu opens at the
// centre of the visible area.
void GridControl::ShowContextMenu() {
  const QModelIndex current = model_->index(row_ - 1, col_ - 1);
  if (current.isValid()) scrollTo(current);
  const QRect cell = visualRect(current);
  const QRect shown = viewport()->rect();
  const QPoint at = cell.intersects(shown) ? cell.center() : shown.center();
  // The event goes to the grid, not the viewport, so the local position is converted; the headers
  // shift one against the other.
  QContextMenuEvent menu(QContextMenuEvent::Keyboard, viewport()->mapTo(this, at),
                         viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(this, &menu);
}

// Selects the data cells and leaves the current cell alone. As the selection spans all data
// columns, a copy brings the row headings too.
void GridControl::SelectAllCells() {
  if (Rows() < 2 || Cols() < 2) return;
  sel_start_row_ = 1, sel_start_col_ = 1;
  sel_end_row_ = Rows() - 1, sel_end_col_ = Cols() - 1;
  ApplySelection();
}

bool GridControl::event(QEvent* event) {
  // The grid's Copy and Select All come before a window's shortcuts on the same keys.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      // Accepting the override makes Qt deliver the key as an ordinary key press, which
      // keyPressEvent() then handles.
      event->accept();
      return true;
    }
  }
  return QTableView::event(event);
}

void GridControl::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopyToClipboard();
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAllCells();
    event->accept();
    return;
  }
  // The desktop's other key for a context menu (the Menu key opens it by itself).
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
    event->accept();
    ShowContextMenu();
    return;
  }
  // The arrow keys move the view's current cell here, and OnUserCurrentChanged() brings the new
  // place back into `row_` and `col_`.
  QTableView::keyPressEvent(event);
}

// Draws cell (0, 0) on the corner button in place of the button's own painting, which returning
// true suppresses. The button's other events pass through.
bool GridControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == corner_ && event->type() == QEvent::Paint) {
    QPainter painter(corner_);
    const QString text = Rows() > 0 && Cols() > 0 ? model_->Cell(0, 0) : QString();
    PaintHeading(&painter, corner_, corner_->rect(), text,
                 ToQtAlignment(Cols() > 0 ? model_->FixedAlignment(0) : kAlignLeft), true);
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

}  // namespace plenvora::ui
