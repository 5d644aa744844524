// UI latency of the loan planner's Calculate: how long from the click on "&Calculate" until
// the grid holds every row, and until the window has painted them. A plain Qt program (no
// Google Benchmark); run it offscreen or under Xvfb:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_loan_screen_latency
//
// Each case opens MortgageCalc as the menu does, sets its inputs through the window's own
// boxes and handlers, and clicks Calculate 20 times; the median and the slowest run are
// printed in milliseconds.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "loan/amortization.h"
#include "loan/ui/mortgage_calc.h"
#include "platform/ui/drop_down_list.h"
#include "platform/ui/grid_control.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/screen_host.h"
#include "platform/ui/services.h"

namespace {

using namespace plenvora;

// Services that answer every question at once and record nothing.
class QuietMessages : public ui::Messages {
 public:
  using Messages::Show;
  ui::MessageAnswer Show(const std::string& text, const std::string&, ui::MessageButtons,
                         ui::MessageIcon) override {
    std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
    return ui::MessageAnswer::OK;
  }
  void Beep() override {}
};
class NoFiles : public ui::FileDialogs {
 public:
  std::optional<std::string> OpenFile(const ui::FileDialogRequest&) override { return {}; }
  std::optional<std::string> SaveFile(const ui::FileDialogRequest&) override { return {}; }
};
class NoHelp : public ui::HelpViewer {
 public:
  bool ShowManual() override { return false; }
};
class NoPrinter : public ui::PrinterService {
 public:
  std::unique_ptr<PrintSink> BeginDocument() override { return nullptr; }
  std::string AskPrintHeader() override { return "1"; }
  std::optional<Failure> PrintDocument(const PageRecorder&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<Failure> PreviewDocument(const PageRecorder&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<Failure> SaveDocumentAsPdf(const PageRecorder&, const std::string&) override {
    return std::nullopt;
  }
};

struct Case {
  const char* name;
  const char* frequency;
  int days_option;  // IRFactor index
  int expected_rows;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename T>
T* Control(QWidget* window, const char* name) {
  T* child = window->findChild<T*>(QString::fromLatin1(name));
  if (!child) {
    std::fprintf(stderr, "no control %s\n", name);
    std::exit(1);
  }
  return child;
}

bool RunCase(const Case& c, int runs) {
  QuietMessages messages;
  NoFiles files;
  NoHelp help;
  NoPrinter printer;
  ui::Services services{messages, files, help, printer};
  SharedState state;
  state.FirstPayDate = "3/15/2024";
  state.LoanKind = loan::kMortgage;
  ui::ScreenHost host(state, services);
  loan::MortgageCalc window(state, services, host);
  window.show();
  window.activateWindow();
  // The boxes are read when they lose the focus, which needs the window to have the keyboard.
  QElapsedTimer waiting;
  waiting.start();
  while (QApplication::activeWindow() != &window && waiting.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 50);

  // 40 years, typed into the term box and left.
  auto* term = Control<ui::DropDownList>(&window, "InTerm");
  term->setFocus();
  term->edit_box()->TypeText(QStringLiteral("40"));
  Control<QWidget>(&window, "Comperiod")->setFocus();
  if (state.WorkCells.size() < 4 || state.WorkCells[3] != Currency::FromWhole(40)) {
    std::fprintf(stderr, "%s: the term box did not take 40 years\n", c.name);
    return false;
  }
  auto* frequency = Control<ui::DropDownList>(&window, "FreqPmt");
  frequency->setCurrentIndex(frequency->findText(QString::fromLatin1(c.frequency)));
  window.FreqPmt_Click();
  services.run_dialog = [&](QDialog& dialog) {
    if (dialog.objectName() == QLatin1String("MortIRFTable")) {
      Control<QAbstractButton>(&dialog, ("IRFactor" + std::to_string(c.days_option)).c_str())->click();
      Control<QAbstractButton>(&dialog, "ExitMort")->click();
    } else {
      Control<QAbstractButton>(&dialog, "OkExit")->click();
    }
  };
  window.MShowIRF_Click();
  Control<QAbstractButton>(&window, "Option1")->click();  // "All "
  Control<QAbstractButton>(&window, "MDateNumber")->click();  // with dates

  auto* calculate = Control<QAbstractButton>(&window, "MCalc");
  auto* grid = Control<ui::GridControl>(&window, "MGrid");
  std::vector<double> filled, painted;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    calculate->click();
    const double to_filled = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    window.repaint();  // the whole window, the visible grid rows included
    QApplication::processEvents();
    const double to_painted = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (state.ResultRows != c.expected_rows || grid->TextAt(c.expected_rows, 1).isEmpty()) {
      std::fprintf(stderr, "%s: %d rows, expected %d\n", c.name, state.ResultRows, c.expected_rows);
      return false;
    }
    filled.push_back(to_filled);
    painted.push_back(to_painted);
  }
  std::printf("%-40s rows %5d  filled: median %6.2f ms, max %6.2f ms   painted: median %6.2f ms, max %6.2f ms\n",
              c.name, c.expected_rows, Median(filled), *std::max_element(filled.begin(), filled.end()),
              Median(painted), *std::max_element(painted.begin(), painted.end()));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStringLiteral("Fusion"));
  // "   Weekly(Acc)" pays the 40-year loan off after 23 years (1,198 payments); "      1 Week"
  // at 360 days runs to the row limit of 2,080 payments, the largest schedule there is.
  const Case cases[] = {
      {"40 years, Weekly(Acc), All, dates", "   Weekly(Acc)", 1, 1198},
      {"40 years, 1 Week at 360 days, All, dates", "      1 Week", 6, 2080},
  };
  bool ok = true;
  for (const Case& c : cases) ok = RunCase(c, 20) && ok;
  return ok ? 0 : 1;
}
