/*
 * Turns the recorded pages of a report into PDF bytes in memory, then sends them to a print server
 * as a job or writes them to a file. PrintDocument asks for the default printer and goes on to
 * PrintOn, or to SaveAsPdf when there is none; both end in PrinterPdf, which lays out the page
 * before PaintDocument measures and paints it. Requests to the server go through WithoutFreezing,
 * so the calling thread waits for a bounded time. BeginDocument takes another path: its sink
 * paints straight on a QPrinter. Pointer guards nest along the way, and each must end in reverse
 * order of its start.
 */
#include "platform/ui/print_module/qt_printer_service.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrinter>
#include <QTimer>
#include <functional>
#include <thread>

#include "base/print_services.h"
#include "base/safe_file.h"
#include "pdf/ui/qt_print_sink.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/file_export.h"
#include "platform/ui/print_module/print_preview.h"
#include "platform/ui/qt_services.h"

namespace plenvora::ui {
namespace {

// The pointer shape the user answers a dialog with, even while a report shows the busy one.
class NormalPointerWhileAsking {
 public:
  // Qt keeps override cursors on a stack, so the arrow is pushed over the busy shape and popped
  // later. With no override in force nothing is pushed, and active_ keeps the destructor from
  // popping a shape it did not set.
  NormalPointerWhileAsking() : active_(QApplication::overrideCursor() != nullptr) {
    if (active_) QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  }
  ~NormalPointerWhileAsking() {
    if (active_) QApplication::restoreOverrideCursor();
  }

 private:
  bool active_;
};

// A sink that owns the printer it paints on.
class PrinterDocument : public PrintSink {
 public:
  // The comma expression runs SetUpPage before sink_ is constructed, so the sink starts on a page
  // already laid out. This relies on printer_ being declared before sink_, as members are
  // initialised in declaration order.
  PrinterDocument() : printer_(QPrinter::HighResolution), sink_((SetUpPage(printer_), printer_)) {}
  void PrintAt(int column, std::string_view text, bool end_line) override {
    sink_.PrintAt(column, text, end_line);
  }
  void Print(std::string_view text, bool end_line) override { sink_.Print(text, end_line); }
  void PrintNumberItem(long long number, bool end_line) override {
    sink_.PrintNumberItem(number, end_line);
  }
  void EndLine() override { sink_.EndLine(); }
  int PageNumber() const override { return sink_.PageNumber(); }
  void NewPage() override { sink_.NewPage(); }
  void EndDocument() override { sink_.EndDocument(); }
  bool SetFont(const PrintFont& font) override { return sink_.SetFont(font); }
  void PrintImage(const std::vector<unsigned char>& png) override { sink_.PrintImage(png); }

 private:
  QPrinter printer_;
  QtPrintSink sink_;
};

// How long the print server may take to answer before the printout is given up.
constexpr std::chrono::milliseconds kAnswerLimit(5000);
// What a request on its way past the limit is given to notice it and end.
constexpr std::chrono::milliseconds kGrace(1500);

// Runs `work` on a thread of its own while the windows keep repainting (the user's input
// waits meanwhile, so the printout cannot be started twice). nullopt when the work has not
// ended by `deadline` plus kGrace: the thread is then left to end by itself, as the work
// gives up at its deadline anyway.
template <typename Result>
std::optional<Result> WithoutFreezing(
    const std::function<Result(PrintDeadline, const std::atomic<bool>&)>& work) {
  // Owned jointly by the caller and the worker, so a worker left behind still has valid memory to
  // write to. `result` is not atomic: the worker fills it before setting `done`, and the caller
  // may read it only after seeing `done`.
  struct Shared {
    std::atomic<bool> abandon{false};
    std::atomic<bool> done{false};
    std::optional<Result> result;
  };
  const auto shared = std::make_shared<Shared>();
  const PrintDeadline deadline = std::chrono::steady_clock::now() + kAnswerLimit;
  // The closure copies `work` and the shared pointer; references to this call's locals would
  // dangle once the thread is detached.
  std::thread worker([shared, work, deadline] {
    shared->result = work(deadline, shared->abandon);
    shared->done = true;
  });
  if (QCoreApplication::instance()) {
    QEventLoop loop;
    QTimer poll;
    // Checked every 10 ms on the calling thread. With the two limits above the loop ends after
    // about 5000 + 1500 = 6500 ms at the latest, give or take a tick and whatever event is being
    // handled.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (shared->done || std::chrono::steady_clock::now() >= deadline + kGrace) loop.quit();
    });
    poll.start(10);
    if (!shared->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  } else {
    // Without an application object there are no windows to repaint and no event loop to run, so
    // the same condition is polled by sleeping.
    while (!shared->done && std::chrono::steady_clock::now() < deadline + kGrace)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Tested afresh after the wait: work that finished just as the limit ran out still counts.
  // Otherwise the worker is told to abandon, and its late result is dropped.
  if (!shared->done) {
    shared->abandon = true;
    worker.detach();
    return std::nullopt;
  }
  // Setting `done` is the last thing the worker's code does, so this join hardly waits.
  worker.join();
  return std::move(shared->result);
}

// The page set-up of every printout, on a PDF writer or a printer alike.
template <typename Device>
void LayOutPage(Device& device, const std::optional<PrinterPaper>& paper) {
  // A template because QPdfWriter and QPrinter each have their own setResolution, which their
  // common base QPagedPaintDevice lacks.
  device.setResolution(kPageResolution);
  SetUpUserPage(device);
  if (!paper) return;
  // The fuzzy match lets a size that is off by a small rounding be taken as the standard paper it
  // stands for.
  device.setPageSize(QPageSize(QSizeF(paper->width_mm, paper->height_mm), QPageSize::Millimeter,
                               QString(), QPageSize::FuzzyMatch));
  // Read after the paper size is set, so the comparison uses the margins then in force. Each side
  // is decided alone: ours 10 mm against the paper's 12 gives 12, against 4 it stays 10.
  const QMarginsF ours = device.pageLayout().margins(QPageLayout::Millimeter);
  device.setPageMargins(QMarginsF(std::max(ours.left(), paper->left_mm),
                                  std::max(ours.top(), paper->top_mm),
                                  std::max(ours.right(), paper->right_mm),
                                  std::max(ours.bottom(), paper->bottom_mm)),
                        QPageLayout::Millimeter);
}

// The pages as the PDF a printer is sent, on its paper. Empty when painting failed.
QByteArray PrinterPdf(const PageRecorder& document, const QString& title,
                      const std::optional<PrinterPaper>& paper) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Stays false until PaintDocument reports success, so partial output is never handed on. The
  // inner block destroys the writer while the buffer still exists and before `bytes` is returned.
  bool painted = false;
  {
    QPdfWriter writer(&buffer);
    writer.setCreator("Plenvora");
    writer.setTitle(title);
    SetUpPrinterPage(writer, paper);
    painted = PaintDocument(document, writer);
  }
  return painted ? bytes : QByteArray();
}

}  // namespace

// Adds up the line spacing of each page in the device's own units, so the device must have its
// final paper, margins and resolution by now. One factor serves the whole document: a tallest page
// of 1250 on a height of 1000 gives 0.8 for every page, one of 900 gives 1.0. Without pages the
// answer is 1.0, and pages are never enlarged.
double FitScale(const std::vector<PrintedPage>& pages, QPagedPaintDevice& device) {
  double tallest = 0;
  for (const PrintedPage& page : pages) {
    double height = 0;
    for (const PrintedLine& line : page.lines)
      height += QFontMetricsF(QtPrintSink::FontFor(line.font), &device).lineSpacing();
    tallest = std::max(tallest, height);
  }
  return tallest > device.height() ? device.height() / tallest : 1.0;
}

// The page list is fetched once, so the scale is worked out from the very pages that are replayed.
// Failure is asked for after the replay, when the sink has seen every page.
bool PaintDocument(const PageRecorder& document, QPagedPaintDevice& device) {
  const std::vector<PrintedPage> pages = document.Pages();
  QtPrintSink sink(device, FitScale(pages, device));
  ReplayDocument(pages, sink);
  return !sink.failed();
}

void SetUpPrinterPage(QPdfWriter& writer, const std::optional<PrinterPaper>& paper) {
  LayOutPage(writer, paper);
}

void SetUpPrinterPage(QPrinter& printer, const std::optional<PrinterPaper>& paper) {
  LayOutPage(printer, paper);
}

std::optional<std::string> WritePdfFile(const PageRecorder& document, const std::string& path,
                                        const QString& title,
                                        const std::optional<PrinterPaper>& paper) {
  // Rendered whole in memory, then saved as every file of the program is (base/safe_file.h):
  // a link followed, the old file kept what it was, a read-only file or a device left alone.
  const QByteArray pdf = PrinterPdf(document, title, paper);
  // Painting failures are told apart here, before the target file is touched.
  if (pdf.isEmpty()) return "The pages could not be drawn";
  return WriteFileSafely(path,
                         std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                         NonRegularTarget::kRefuse);
}

Failure PrintFailedMessage() {
  return {" The printer reported an error. The report was not printed completely.", "Printer"};
}

Failure NotAcceptedMessage() {
  return {" The printer did not accept the report. Nothing was printed.", "Printer"};
}

Failure PdfFailedMessage(const std::string& path, const std::string& why) {
  return WithReason({" The report could not be saved as " + path + ".", "Printer"}, why);
}

// Turns a wait that ran out into an ordinary list with kNoAnswer, so callers have a state to look
// at and no optional.
PrinterList FindPrinters() {
  if (const std::optional<PrinterList> printers = WithoutFreezing<PrinterList>(ListPrinters))
    return *printers;
  PrinterList silent;
  silent.state = PrinterState::kNoAnswer;
  return silent;
}

PrinterAnswer FindPrinter(const std::string& name) {
  // `name` is captured by value because the thread may outlive this call and the caller's string.
  const std::optional<PrinterAnswer> printer = WithoutFreezing<PrinterAnswer>(
      [name](PrintDeadline deadline, const std::atomic<bool>& abandon) {
        return AskPrinter(name, deadline, abandon);
      });
  if (printer) return *printer;
  PrinterAnswer silent;
  silent.state = PrinterState::kNoAnswer;
  return silent;
}

std::optional<Failure> PrintOn(const PrinterAnswer& printer,
                               const std::optional<PrinterPaper>& paper,
                               const PageRecorder& document, const std::string& title) {
  BusyPointer busy;
  // Checked before painting, so a printer that cannot take the job costs no rendering.
  if (printer.state != PrinterState::kReady)  // a paused queue is ready: it holds the job
    return NotAcceptedMessage();
  const QByteArray pdf = PrinterPdf(document, QString::fromStdString(title), paper);
  if (pdf.isEmpty()) return PrintFailedMessage();
  // An empty media name goes with pages laid out without a printer paper.
  const std::string media = paper ? paper->media : std::string();
  // The closure holds its own copies, and the string_view below points into its own QByteArray, so
  // the bytes stay valid even if the thread is left to end by itself.
  const std::optional<JobOutcome> sent = WithoutFreezing<JobOutcome>(
      [name = printer.name, title, media, pdf](PrintDeadline deadline,
                                               const std::atomic<bool>& abandon) {
        return SendPdfJob(name, title, media,
                          std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                          deadline, abandon);
      });
  // A request that did not end in time counts as a server that did not answer; the thread
  // cancels a job it created once it sees its deadline passed.
  switch (sent.value_or(JobOutcome::kNoAnswer)) {
    case JobOutcome::kSent: return std::nullopt;
    case JobOutcome::kRefused:
    case JobOutcome::kNoAnswer: return NotAcceptedMessage();
    // The job existed and was broken off, so "Nothing was printed" would be wrong; it falls
    // through to the other message.
    case JobOutcome::kBroken: break;
  }
  return PrintFailedMessage();
}

QtPrinterService::QtPrinterService(FileDialogs& files, HeaderPromptDialog ask_header,
                                   QWidget* dialog_parent, Messages* messages)
    : files_(files),
      ask_header_(std::move(ask_header)),
      dialog_parent_(dialog_parent),
      messages_(messages) {
  // messages_ is never null after this, which PreviewDocument relies on when it dereferences it.
  // own_messages_ is filled only when the caller gave none.
  if (!messages_) {
    own_messages_ = std::make_unique<QtMessages>();
    messages_ = own_messages_.get();
  }
}

QtPrinterService::~QtPrinterService() = default;

// An empty name asks for the default printer. Only the two "none there" states give false; a
// printer that is busy answering (kNoAnswer) counts as present, matching the test in
// PrintDocument.
bool QtPrinterService::HavePrinter() {
  const PrinterState state = FindPrinter(std::string()).state;
  return state != PrinterState::kNoPrintServer && state != PrinterState::kNoPrinter;
}

std::unique_ptr<PrintSink> QtPrinterService::BeginDocument() {
  // Asks the server first, so this call can take as long as FindPrinter; the caller gets a null
  // sink when there is no printer.
  if (!HavePrinter()) return nullptr;
  return std::make_unique<PrinterDocument>();
}

std::string QtPrinterService::AskPrintHeader() {
  NormalPointerWhileAsking pointer;
  // With no prompt set, the answer is the same as a cancelled one.
  return ask_header_ ? ask_header_(dialog_parent_) : std::string(kCancelledHeader);
}

std::optional<Failure> QtPrinterService::PrintDocument(const PageRecorder& document,
                                                       const std::string& title) {
  BusyPointer busy;
  const PrinterAnswer printer = FindPrinter(std::string());
  // Only these two states lead to the PDF dialog. The others go to PrintOn, which answers with a
  // message when the printer is not ready.
  if (printer.state == PrinterState::kNoPrintServer || printer.state == PrinterState::kNoPrinter) {
    FileDialogRequest request;
    request.title = "No printer is available: save the report as a PDF file";
    request.preset_name = title + ".pdf";
    return SaveAsPdf(document, title, std::nullopt, std::move(request));
  }
  return PrintOn(printer, printer.paper, document, title);
}

std::optional<Failure> QtPrinterService::PreviewDocument(const PageRecorder& document,
                                                         const std::string& title) {
  NormalPointerWhileAsking pointer;
  PrintPreview preview(document, title, *this, *messages_, dialog_parent_);
  // exec() returns only when the dialog has closed, so the references given to the preview stay
  // valid for its whole life.
  preview.exec();
  return std::nullopt;
}

std::optional<Failure> QtPrinterService::SaveDocumentAsPdf(const PageRecorder& document,
                                                           const std::string& title) {
  return SaveAsPdfOn(document, title, std::nullopt);
}

std::optional<Failure> QtPrinterService::SaveAsPdfOn(const PageRecorder& document,
                                                     const std::string& title,
                                                     const std::optional<PrinterPaper>& paper,
                                                     bool* saved) {
  FileDialogRequest request;
  request.title = "Save the report as a PDF file";
  request.preset_name = DatedFileName(title, "pdf");
  return SaveAsPdf(document, title, paper, std::move(request), saved);
}

std::optional<Failure> QtPrinterService::SaveAsPdf(const PageRecorder& document,
                                                   const std::string& title,
                                                   const std::optional<PrinterPaper>& paper,
                                                   FileDialogRequest request, bool* saved) {
  // Cleared first, so a cancelled dialog and a failed write both leave it false.
  if (saved) *saved = false;
  request.filter = "PDF document (*.pdf)|*.pdf";
  request.folder = DocumentsFolder();
  std::optional<std::string> path;
  {
    // Scoped to the dialog: the arrow is popped before BusyPointer starts for the writing.
    NormalPointerWhileAsking pointer;
    path = files_.SaveFile(request);
  }
  // Cancelling is no failure and returns the same nullopt as success; `saved` is what tells them
  // apart.
  if (!path) return std::nullopt;
  BusyPointer busy;
  if (const auto why = WritePdfFile(document, *path, QString::fromStdString(title), paper))
    return PdfFailedMessage(*path, *why);
  if (saved) *saved = true;
  return std::nullopt;
}

}  // namespace plenvora::ui
