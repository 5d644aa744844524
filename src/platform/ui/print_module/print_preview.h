#pragma once
// The print preview: the pages of a report exactly as To Printer prints them, painted by the
// same renderer (PaintDocument, at FitScale) on a printer laid out by the same set-up
// (SetUpPrinterPage) with the chosen printer's paper and margins, and shown in Qt's
// QPrintPreviewWidget.
//
// The window offers the first, previous, next and last page with the page shown as
// "Page 2 of 7", zoom in and out and fit to the width; the print server's printers (its
// default chosen) and the chosen printer's own papers (its default chosen; without a
// printer the user's paper alone); Print, which sends the pages to the chosen printer on the
// chosen paper as To Printer does, with its messages; Save as PDF, which saves the pages as
// shown (the save dialog in the documents folder, "<title> <date>.pdf"); and Close. It ends
// once its pages have been printed or saved, and on Close. A failure is told in a message
// box, and the preview stays.
//
// Keys, from anywhere in it: Page Up and Page Down the previous and next page, Home and End
// the first and last, Ctrl+plus and Ctrl+minus zoom, Escape closes; every control has an
// access key of its own and a name for screen readers. A close request from the desktop
// closes it as Close does. It is a dialog without boxes in the program's look, resizable.

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/page_recorder.h"
#include "platform/ui/print_module/cups_printer.h"
#include "platform/ui/services.h"

class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;

namespace plenvora::ui {

class QtPrinterService;

class PrintPreview : public QDialog {
  Q_OBJECT
 public:
  // Asks the print server for its printers and the default one's papers first (a few
  // seconds at most, the windows repainting meanwhile). `document` must outlive the preview.
  PrintPreview(const PageRecorder& document, const std::string& title,
               QtPrinterService& service, Messages& messages, QWidget* parent = nullptr);
  ~PrintPreview() override;

  QPrintPreviewWidget* pages() const { return pages_; }
  // The printer the pages are painted on for the preview, laid out as the printout is.
  QPrinter* page_printer() const { return printer_.get(); }
  // The paper the pages are laid out on (none: the user's paper).
  std::optional<PrinterPaper> paper() const;
  // The printer Print sends the pages to ("" without one).
  std::string printer_name() const;

  // Escape: Close.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowPrinter(int index);
  void ShowPaper(int index);
  void ShowPageNumber();
  void GoToPage(int page);
  void Zoom(double factor);
  void Print_Click();
  void SavePdf_Click();

  const PageRecorder& document_;
  std::string title_;
  QtPrinterService& service_;
  Messages& messages_;
  std::unique_ptr<QPrinter> printer_;
  PrinterList printers_;
  PrinterAnswer chosen_;  // the printer shown, as the server answered for it
  std::vector<std::optional<PrinterPaper>> papers_;  // the paper list's entries
  QPrintPreviewWidget* pages_ = nullptr;
  QLabel* page_number_ = nullptr;
  QComboBox* printer_list_ = nullptr;
  QComboBox* paper_list_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace plenvora::ui
