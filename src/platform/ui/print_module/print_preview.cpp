/*
 * Shows a recorded report page by page in a modal dialog, where the user picks a printer and a
 * paper and then prints the report or saves it as PDF. The pages are painted on a QPrinter set to
 * PDF output, which takes only the page set-up from the user's choice. Choosing a printer rebuilds
 * papers_ and the paper list, and choosing a paper sets up the page and paints the preview again.
 * The dialog ends as Accepted only after printing or saving went through; a failure is shown and
 * leaves it open.
 */
#include "platform/ui/print_module/print_preview.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "pdf/ui/user_paper.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/command_button.h"
#include "platform/ui/fixed_window.h"
#include "platform/ui/look.h"
#include "platform/ui/print_module/qt_printer_service.h"

namespace plenvora::ui {
namespace {

// Logical pixels: wide enough for a page at fit-width to read at about 100 dpi.
constexpr int kPreviewWidth = 980;
constexpr int kPreviewHeight = 760;
// One step of Zoom in and out, and how far they go (1 = the page at its size on paper).
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.2;
constexpr double kLargestZoom = 4.0;

// The name shown in the paper list: the label, else the media name, else the size in whole
// millimetres, so 215.9 by 279.4 reads "216 x 279 mm". No paper at all stands for the user's own
// paper, which is named after the standard size it comes close to.
QString PaperName(const std::optional<PrinterPaper>& paper) {
  if (!paper) {
    const PaperSize user = UserPaper();
    return QPageSize(QSizeF(user.width_mm, user.height_mm), QPageSize::Millimeter, QString(),
                     QPageSize::FuzzyMatch)
        .name();
  }
  if (!paper->label.empty()) return QString::fromStdString(paper->label);
  if (!paper->media.empty()) return QString::fromStdString(paper->media);
  return QStringLiteral("%1 x %2 mm")
      .arg(std::lround(paper->width_mm))
      .arg(std::lround(paper->height_mm));
}

// Media names decide as soon as either paper has one, so a named paper never equals an unnamed
// one, even at the same size. Two unnamed papers match when both sides differ by less than 1 mm:
// 215.9 and 216 are the same, but 210 x 297 and 297 x 210 are not. Margins are not compared.
bool SamePaper(const PrinterPaper& a, const PrinterPaper& b) {
  if (!a.media.empty() || !b.media.empty()) return a.media == b.media;
  return std::abs(a.width_mm - b.width_mm) < 1 && std::abs(a.height_mm - b.height_mm) < 1;
}

// A printer that refuses jobs still has papers to show, so it counts here as well; the other
// states bring no paper list worth using.
bool Listed(PrinterState state) {
  return state == PrinterState::kReady || state == PrinterState::kRefusing;
}

}  // namespace

PrintPreview::PrintPreview(const PageRecorder& document, const std::string& title,
                           QtPrinterService& service, Messages& messages, QWidget* parent)
    : QDialog(parent ? parent : DialogParent()),
      document_(document),
      title_(title),
      service_(service),
      messages_(messages) {
  setObjectName(QStringLiteral("PrintPreview"));
  setWindowTitle(QStringLiteral("Print Preview - ") + QString::fromStdString(title));
  ApplyLook(this);
  AskForNoBoxes(this, /*resizable=*/true);
  setModal(true);
  setFont(SmallBold());
  {
    BusyPointer busy;
    printers_ = FindPrinters();
    // Asked here once for the default printer, so that ShowPrinter(-1) at the end can fill the
    // paper list without asking again.
    if (printers_.state == PrinterState::kReady) chosen_ = FindPrinter(printers_.default_name);
  }
  {
    // The preview paints on a PDF printer; Qt's print support would ask the print server for
    // a printer of its own as the QPrinter is made, and wait on a silent one without end.
    NoPrintServerOnThisThread no_server;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  }
  // Stays PDF whichever printer is chosen; the choice reaches this object only through
  // SetUpPrinterPage.
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setDocName(QString::fromStdString(title));

  // Made in Tab order: the pages, the page and zoom buttons, the lists, the commands.
  pages_ = new QPrintPreviewWidget(printer_.get(), this);
  pages_->setObjectName(QStringLiteral("PreviewPages"));
  pages_->setViewMode(QPrintPreviewWidget::SinglePageView);
  pages_->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // The widget asks for the whole document each time its preview is built, and updatePreview in
  // ShowPaper makes it do so again.
  connect(pages_, &QPrintPreviewWidget::paintRequested, this,
          [this](QPrinter* printer) { PaintDocument(document_, *printer); });
  connect(pages_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowPageNumber(); });
  // The view inside the preview widget is what scrolls, so it takes the focus. Through the proxy,
  // pages_->setFocus lands on it and ShowPageNumber finds it again.
  if (auto* view = pages_->findChild<QGraphicsView*>()) {
    view->setFocusPolicy(Qt::StrongFocus);
    pages_->setFocusProxy(view);
    NameControl(view, QStringLiteral("Pages of the report"));
  }
  NameControl(pages_, QStringLiteral("Pages of the report"));

  const auto button = [this](const char* name, const QString& caption,
                             std::function<void()> handler) {
    auto* command = new CommandButton(caption, this);
    command->setObjectName(QLatin1String(name));
    // Otherwise Enter pressed in the pages or in a list could set off one of these buttons.
    command->setAutoDefault(false);
    command->OnClick(std::move(handler));
    return command;
  };
  // The captions and list labels use the Alt letters F, V, N, L, I, O, W, R, A, P, S and C once
  // each. A new control needs a free letter, since a letter used twice only moves between its
  // controls.
  auto* first = button("PreviewFirst", QStringLiteral("&First page"), [this] { GoToPage(1); });
  auto* previous = button("PreviewPrevious", QStringLiteral("Pre&vious page"),
                          [this] { GoToPage(pages_->currentPage() - 1); });
  page_number_ = new QLabel(this);
  page_number_->setObjectName(QStringLiteral("PreviewPageNumber"));
  page_number_->setAlignment(Qt::AlignCenter);
  page_number_->setMinimumWidth(Twips(1500));
  auto* next = button("PreviewNext", QStringLiteral("&Next page"),
                      [this] { GoToPage(pages_->currentPage() + 1); });
  auto* last = button("PreviewLast", QStringLiteral("&Last page"),
                      [this] { GoToPage(pages_->pageCount()); });
  auto* zoom_in = button("PreviewZoomIn", QStringLiteral("Zoom &in"), [this] { Zoom(kZoomStep); });
  auto* zoom_out =
      button("PreviewZoomOut", QStringLiteral("Zoom &out"), [this] { Zoom(1 / kZoomStep); });
  auto* fit_width = button("PreviewFitWidth", QStringLiteral("Fit &width"),
                           [this] { pages_->setZoomMode(QPrintPreviewWidget::FitToWidth); });

  auto* printer_caption = new QLabel(QStringLiteral("P&rinter:"), this);
  printer_list_ = new QComboBox(this);
  printer_list_->setObjectName(QStringLiteral("PreviewPrinter"));
  printer_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  printer_caption->setBuddy(printer_list_);
  NameControl(printer_list_, QStringLiteral("Printer"));
  auto* paper_caption = new QLabel(QStringLiteral("P&aper:"), this);
  paper_list_ = new QComboBox(this);
  paper_list_->setObjectName(QStringLiteral("PreviewPaper"));
  paper_list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  paper_caption->setBuddy(paper_list_);
  NameControl(paper_list_, QStringLiteral("Paper"));

  print_ = button("PreviewPrint", QStringLiteral("&Print"), [this] { Print_Click(); });
  auto* save_pdf =
      button("PreviewSavePdf", QStringLiteral("&Save as PDF..."), [this] { SavePdf_Click(); });
  close_ = button("PreviewClose", QStringLiteral("&Close"), [this] { done(QDialog::Rejected); });

  auto* page_row = new QHBoxLayout;
  // The casts give the braced list a single element type, which the loop needs because a label
  // stands among the buttons.
  for (QWidget* control : {static_cast<QWidget*>(first), static_cast<QWidget*>(previous),
                           static_cast<QWidget*>(page_number_), static_cast<QWidget*>(next),
                           static_cast<QWidget*>(last)})
    page_row->addWidget(control);
  page_row->addSpacing(Twips(300));
  for (QWidget* control : {zoom_in, zoom_out, fit_width}) page_row->addWidget(control);
  page_row->addStretch(1);
  auto* command_row = new QHBoxLayout;
  command_row->addWidget(printer_caption);
  command_row->addWidget(printer_list_);
  command_row->addSpacing(Twips(150));
  command_row->addWidget(paper_caption);
  command_row->addWidget(paper_list_);
  command_row->addStretch(1);
  for (QWidget* control : {static_cast<QWidget*>(print_), static_cast<QWidget*>(save_pdf),
                           static_cast<QWidget*>(close_)})
    command_row->addWidget(control);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(page_row);
  layout->addWidget(pages_, 1);
  layout->addLayout(command_row);

  // The page keys act from every control, the lists included: in a preview they turn pages.
  const auto key = [this](const QKeySequence& sequence, std::function<void()> run) {
    // The dialog owns the shortcut. A shortcut acts in the whole window by default and takes the
    // key before the focused control sees it.
    connect(new QShortcut(sequence, this), &QShortcut::activated, this, std::move(run));
  };
  key(QKeySequence(Qt::Key_PageDown), [this] { GoToPage(pages_->currentPage() + 1); });
  key(QKeySequence(Qt::Key_PageUp), [this] { GoToPage(pages_->currentPage() - 1); });
  key(QKeySequence(Qt::Key_Home), [this] { GoToPage(1); });
  key(QKeySequence(Qt::Key_End), [this] { GoToPage(pages_->pageCount()); });
  key(QKeySequence::ZoomIn, [this] { Zoom(kZoomStep); });
  // Ctrl+plus where plus needs no Shift, and Ctrl+= where it does.
  key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { Zoom(kZoomStep); });
  key(QKeySequence::ZoomOut, [this] { Zoom(1 / kZoomStep); });

  if (printers_.state == PrinterState::kReady) {
    // Rows are added in the order of printers_.names, because ShowPrinter uses the row number as
    // an index into it.
    for (const std::string& name : printers_.names)
      printer_list_->addItem(QString::fromStdString(name));
    const auto found = std::find(printers_.names.begin(), printers_.names.end(), chosen_.name);
    if (found != printers_.names.end())
      printer_list_->setCurrentIndex(static_cast<int>(found - printers_.names.begin()));
  } else {
    printer_list_->addItem(QStringLiteral("No printer is available"));
  }
  print_->setEnabled(printers_.state == PrinterState::kReady);
  // Connected only after the printer list is filled: adding the first row and setting the current
  // one both change the index, and each change would ask the print server again.
  connect(printer_list_, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowPrinter(index); });
  connect(paper_list_, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowPaper(index); });
  // -1 keeps the printer already in chosen_ and only fills the papers and the preview.
  ShowPrinter(-1);

  PlaceOver(this, parentWidget(), QSize(kPreviewWidth, kPreviewHeight));
  pages_->setFocus(Qt::OtherFocusReason);
}

PrintPreview::~PrintPreview() = default;

// The paper in the current row. It is empty for the row that stands for the user's paper and also
// when no row is selected.
std::optional<PrinterPaper> PrintPreview::paper() const {
  const int index = paper_list_->currentIndex();
  return index >= 0 && index < static_cast<int>(papers_.size()) ? papers_[index] : std::nullopt;
}

// Empty unless the printers could be listed; the list then shows a notice, which must not be taken
// for a printer's name.
std::string PrintPreview::printer_name() const {
  return printers_.state == PrinterState::kReady ? chosen_.name : std::string();
}

// Takes the printer in row `index`, or keeps chosen_ when the index is out of range, then rebuilds
// papers_, the paper list and the preview in that order. Each new choice asks about the printer
// again, so its state and papers are current.
void PrintPreview::ShowPrinter(int index) {
  if (index >= 0 && index < static_cast<int>(printers_.names.size())) {
    BusyPointer busy;
    chosen_ = FindPrinter(printers_.names[index]);
    // The list names it even when the server has stopped answering for it.
    if (chosen_.name.empty()) chosen_.name = printers_.names[index];
  }
  // The printer's own papers, its default among them as To Printer takes it (its margins
  // from the same question); without a printer the user's paper.
  papers_.clear();
  int chosen_paper = 0;
  if (printers_.state == PrinterState::kReady && Listed(chosen_.state)) {
    papers_.assign(chosen_.papers.begin(), chosen_.papers.end());
    if (chosen_.paper) {
      // No entry is empty yet, as the std::nullopt row is added only further down, so *listed
      // holds a value.
      const auto same = std::find_if(papers_.begin(), papers_.end(),
                                     [&](const std::optional<PrinterPaper>& listed) {
                                       return SamePaper(*listed, *chosen_.paper);
                                     });
      // The default replaces its listed twin, keeping its own margins and borrowing the label if
      // it has none. With Letter and A4 listed and A4 the default, row 1 is replaced and selected;
      // a default that is not listed goes in front and row 0 stays selected.
      PrinterPaper default_paper = *chosen_.paper;
      if (same != papers_.end()) {
        if (default_paper.label.empty()) default_paper.label = (*same)->label;
        *same = default_paper;
        chosen_paper = static_cast<int>(same - papers_.begin());
      } else {
        papers_.insert(papers_.begin(), default_paper);
      }
    }
  }
  // Keeps at least one row in papers_, so the paper list is never blank and ShowPaper(0) passes
  // its range check.
  if (papers_.empty()) papers_.push_back(std::nullopt);
  {
    // Clearing and refilling the list changes its index several times. With the signals blocked
    // the preview is painted once, by the ShowPaper call below, which for the same reason has to
    // be made directly.
    const QSignalBlocker quiet(paper_list_);
    paper_list_->clear();
    for (const std::optional<PrinterPaper>& paper : papers_) paper_list_->addItem(PaperName(paper));
    paper_list_->setCurrentIndex(chosen_paper);
  }
  ShowPaper(chosen_paper);
}

void PrintPreview::ShowPaper(int index) {
  // A combo box reports -1 when it has no current row.
  if (index < 0 || index >= static_cast<int>(papers_.size())) return;
  // The page must be set up before updatePreview, which paints on the printer as it stands at that
  // moment.
  SetUpPrinterPage(*printer_, papers_[index]);
  pages_->updatePreview();
  ShowPageNumber();
}

void PrintPreview::ShowPageNumber() {
  const QString shown =
      QStringLiteral("Page %1 of %2").arg(pages_->currentPage()).arg(pages_->pageCount());
  // Several paths lead here for one page turn or repaint; stopping on equal text keeps the
  // accessible description from being set again for nothing.
  if (page_number_->text() == shown) return;
  page_number_->setText(shown);
  if (QWidget* view = pages_->focusProxy()) view->setAccessibleDescription(shown);
}

// Callers may pass a page just outside the document: with 5 pages, 0 becomes 1 and 6 becomes 5. An
// empty preview returns first, because std::clamp needs its lower bound not to exceed the upper
// one.
void PrintPreview::GoToPage(int page) {
  const int count = pages_->pageCount();
  if (count < 1) return;
  pages_->setCurrentPage(std::clamp(page, 1, count));
  ShowPageNumber();
}

// Starts from the factor in use, also when that came from fit-to-width, and setZoomFactor then
// ends the fitting. The limits cut a step short: 3.5 * 1.25 = 4.375 becomes 4.
void PrintPreview::Zoom(double factor) {
  const double zoom = std::clamp(pages_->zoomFactor() * factor, kSmallestZoom, kLargestZoom);
  pages_->setZoomFactor(zoom);
}

void PrintPreview::Print_Click() {
  PrinterAnswer now;
  {
    // The printer as it is now: it may have stopped taking jobs while the preview was open.
    BusyPointer busy;
    now = FindPrinter(printer_name());
  }
  // Uses the fresh answer for the printer but the paper picked in the list. After a failure the
  // dialog stays open, so another printer or a PDF can still be chosen.
  if (const std::optional<Failure> failure = PrintOn(now, paper(), document_, title_)) {
    messages_.Show(*failure);
    return;
  }
  done(QDialog::Accepted);
}

// Needs no printer, only the chosen paper. When there is neither a failure nor a saved file, the
// preview stays open.
void PrintPreview::SavePdf_Click() {
  bool saved = false;
  if (const std::optional<Failure> failure =
          service_.SaveAsPdfOn(document_, title_, paper(), &saved)) {
    messages_.Show(*failure);
    return;
  }
  if (saved) done(QDialog::Accepted);
}

// QDialog calls this for Escape, which so ends the same way as the Close button.
void PrintPreview::reject() { done(QDialog::Rejected); }

void PrintPreview::closeEvent(QCloseEvent* event) {
  // A false answer means there is nothing more to do here, so the dialog must not be ended a
  // second time.
  if (!AnswerCloseEvent(this, event, [this] { ClickIfUsable(close_); })) return;
  done(QDialog::Rejected);
}

void PrintPreview::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives the new dialog the keyboard.
  if (!event->spontaneous())
    if (QWindow* window = windowHandle()) window->requestActivate();
}

void PrintPreview::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Spontaneous events come from the window system, such as minimising. Only a hide by the program
  // itself hands the keyboard back to the parent.
  if (!event->spontaneous()) GiveKeyboardBack(parentWidget());
}

}  // namespace plenvora::ui
