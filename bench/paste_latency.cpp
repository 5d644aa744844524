// UI latency of a long paste: how long from Ctrl+V until the pasted text stands in an
// input box. Every pasted character passes the box's KeyPress on its own (the filters see
// each one), so the box must not lay its text out again after each of them. A plain Qt
// program (no Google Benchmark); run it offscreen or under Xvfb:
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_paste_latency
//
// The box is the budget's expense amount box (decimal filter, no length limit but the line
// edit's 32,767 characters), bound to its row of the input-box protocol. Each length is
// pasted 5 times into an emptied box; the median and the slowest run are printed in
// milliseconds. Goal: a full box (32,767 characters) within 100 ms.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/input_protocol.h"
#include "platform/ui/protocol_box.h"
#include "platform/ui/services.h"

namespace {

using namespace plenvora;

class QuietMessages : public ui::Messages {
 public:
  using Messages::Show;
  ui::MessageAnswer Show(const std::string&, const std::string&, ui::MessageButtons,
                         ui::MessageIcon) override {
    return ui::MessageAnswer::OK;
  }
  void Beep() override {}
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QuietMessages messages;
  std::int16_t edit_pending = 0;
  std::vector<Currency> cells(5);
  const std::string symbol = "$";
  ProtocolContext context{edit_pending, cells, symbol, NumberSymbols{}, {}};

  QWidget window;
  auto* box = new ui::ProtocolBox(&window);
  box->resize(200, 24);
  ui::ProtocolBinding binding;
  binding.box_spec = FindBox("Budget", "InExpAmt");
  binding.context = &context;
  binding.messages = &messages;
  ui::BindProtocol(box, std::move(binding));
  window.show();
  box->setFocus();

  bool ok = true;
  std::printf("%-10s %10s %10s\n", "characters", "median ms", "slowest ms");
  for (int length : {1000, 4000, 16000, 32767}) {
    QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('9')));
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
      box->clear();
      edit_pending = 0;
      QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
      QElapsedTimer timer;
      timer.start();
      QApplication::sendEvent(box, &paste);
      runs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
      if (box->text().size() != length) {
        std::fprintf(stderr, "%d characters pasted, %lld in the box\n", length,
                     static_cast<long long>(box->text().size()));
        ok = false;
      }
    }
    std::printf("%-10d %10.1f %10.1f\n", length, Median(runs),
                *std::max_element(runs.begin(), runs.end()));
  }
  return ok ? 0 : 1;
}
