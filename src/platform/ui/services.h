#pragma once
// The platform services every window calls instead of the toolkit: message boxes, file
// dialogs, the help window and the printer. The program installs the Qt ones
// (qt_services.h); screen tests install the recording fakes of tests/support/ui, which answer
// with scripted buttons and paths, so no test ever blocks on a modal box.
//
// Each window takes a `Services&` in its constructor and keeps it; nothing here is global.
// Texts are UTF-8, exactly as the message tables give them (leading blanks and CR LF line
// breaks included; the Qt box shows CR LF as one line break).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/dates.h"
#include "base/display_pattern.h"
#include "base/outcome.h"
#include "base/page_recorder.h"
#include "base/print_sink.h"

class QDialog;
class QWidget;

namespace plenvora::ui {

// The header prompt every report asks before it prints, which the program provides (the
// shell's PrinterHeaderInput): shown modally over `parent`, it answers the line typed (may
// be empty), or "1" for Cancel.
using HeaderPromptDialog = std::function<std::string(QWidget* parent)>;

// How a window runs one of its own modal dialogs. Empty: the dialog's exec()
// (RunDialog in fixed_window.h); screen tests put one in that answers the dialog inside.
using DialogRunner = std::function<void(QDialog&)>;

// YesNoClosingAnswersYes: Yes and No, for a question whose Yes keeps everything as it is
// (the budget's leave question: "go back and save it?").
enum class MessageButtons { OK, YesNo, OKCancel, YesNoClosingAnswersYes };
enum class MessageIcon { None, Information };
// The button that closed the box. A box closed without a button (Escape, or a close request
// from the desktop) answers its way out: Cancel for OKCancel, No for YesNo, Yes for
// YesNoClosingAnswersYes and OK for OK.
enum class MessageAnswer { OK, Cancel, Yes, No };

class Messages {
 public:
  virtual ~Messages() = default;
  // A modal message box; returns when the user has answered it.
  virtual MessageAnswer Show(const std::string& text, const std::string& title,
                             MessageButtons buttons = MessageButtons::OK,
                             MessageIcon icon = MessageIcon::None) = 0;
  // The short alert sound of a refused key.
  virtual void Beep() = 0;

  // An engine's refusal shown as its message box (OK only).
  void Show(const Failure& failure) { Show(failure.text, failure.title); }
};

struct FileDialogRequest {
  std::string title;         // empty: the dialog's own title
  // One or more entries "Description (*.ext)|*.ext", entries separated by "|" as well
  // ("Budget Database (*.bgt)|*.bgt"); the first entry is selected.
  std::string filter;
  std::string preset_name;   // file name proposed in the name field (may be empty)
  std::string folder;        // empty: the working folder
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // The chosen path, or nullopt when the dialog was cancelled or failed.
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  // The save dialog asks before replacing an existing file; cancelled -> nullopt.
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
};

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // Shows the user manual in its own window, maximized and focused, and returns at once
  // (the caller does not wait for it). false when the manual cannot be found; the caller
  // tells the user.
  virtual bool ShowManual() = 0;
  // The same, scrolled to the part named `section` (an anchor of the manual's page, such as
  // "budget"); viewers without sections show the manual's start.
  virtual bool ShowManualAt(const std::string& section) {
    (void)section;
    return ShowManual();
  }
};

// The default printer. Reports write to the PrintSink; the print services (header prompt,
// SetupPrinter, page breaks) are built on top of this.
class PrinterService {
 public:
  virtual ~PrinterService() = default;
  // A new document on the default printer, or nullptr when there is no printer to print on.
  // The document is sent when the sink's EndDocument runs.
  virtual std::unique_ptr<PrintSink> BeginDocument() = 0;

  // The header prompt PrinterHeaderInput, shown modally: the line typed (may be empty), or
  // "1" for Cancel.
  virtual std::string AskPrintHeader() = 0;
  // A finished report (recorded by a PageRecorder) to the default printer. Where no printer
  // is installed, the save dialog proposes "<title>.pdf" in the documents folder and the
  // report is written there as a PDF; Cancel prints nothing. nullopt when printed, saved or
  // cancelled; otherwise the one message to show (the printer failed midway, the PDF could
  // not be written), and the caller's state stays as it was.
  virtual std::optional<Failure> PrintDocument(const PageRecorder& document,
                                               const std::string& title) = 0;
  // The print preview of a finished report, modal: exactly the pages PrintDocument would
  // print, with a choice of printer and paper, Print (as PrintDocument prints, on the chosen
  // printer and paper) and Save as PDF. What goes wrong inside it is shown there; nullopt,
  // or the one message when no preview can be shown at all.
  virtual std::optional<Failure> PreviewDocument(const PageRecorder& document,
                                                 const std::string& title) = 0;
  // A finished report saved as a PDF where the user chooses: the save dialog proposes
  // "<title> <date>.pdf" in the documents folder, and the pages are those of the PDF
  // PrintDocument saves where there is no printer. nullopt when saved or cancelled;
  // otherwise the one message to show.
  virtual std::optional<Failure> SaveDocumentAsPdf(const PageRecorder& document,
                                                   const std::string& title) = 0;
};

// How a planner's "&Show Graph" opens the graph screen (OpenGraphScreen, graph_screen.h),
// `on_exit` showing the planner again when the graph screen is left. Empty: the graph
// screen itself; a screen test puts its own in.
using GraphScreenOpener = std::function<void(std::function<void()> on_exit)>;

// The user's number symbols and short date form, read once for the run (the program reads
// base/user_conventions.h, a test gives its own): every screen shows and reads amounts and
// dates with these.
struct Conventions {
  NumberSymbols symbols;
  ShortDateForm dates;
};

struct Services {
  Messages& messages;
  FileDialogs& files;
  HelpViewer& help;
  PrinterService& printer;
  Conventions conventions = {};
  DialogRunner run_dialog = {};
  GraphScreenOpener open_graph_screen = {};
};

}  // namespace plenvora::ui
