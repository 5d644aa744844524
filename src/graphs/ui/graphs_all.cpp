#include "graphs/ui/graphs_all.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <optional>

#include "base/display_pattern.h"
#include "base/page_recorder.h"
#include "base/user_conventions.h"
#include "graphs/ui/graph_control.h"
#include "graphs/ui/graph_state.h"
#include "platform/ui/accessibility.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/command_button.h"
#include "platform/ui/control_table.h"
#include "platform/ui/look.h"
#include "platform/ui/report_printing.h"
#include "platform/ui/screen_host.h"

namespace plenvora::ui {
namespace {

// The window's controls below the graph; places and sizes in twips.
const Control kControls[] = {
    // name, kind, caption, left, top, width, height, colour
    {"Label1", Kind::kLabel, "", 0, 5940, 9475, 420, Colour::kGrey},
    {"ExitBut", Kind::kButton, "E&xit to Menu", 180, 6000, 1455, 325},
    {"Ptr", Kind::kButton, "&To Printer", 1800, 6000, 1230, 325},
    {"Sav2D", Kind::kButton, "Show Graph in &2D", 4890, 6000, 2175, 325},
    {"ThreeDee", Kind::kButton, "Show Graph in &3D", 7230, 6000, 2130, 325},
};
// The window's outer height is 6765 twips: the 6360 of the screen plus a 405-twip title bar.
// Restoring "6765" therefore gives the client area back its 6360.
constexpr int kOuterHeight = 6765;
constexpr int kTitleBarTwips = kOuterHeight - kScreenHeight;
constexpr double kPrintHeightShare = 0.88;

std::vector<unsigned char> PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return {bytes.begin(), bytes.end()};
}

// The drawn values as text, for a reader who cannot see the graph: "Year 1: $100,000.00;
// Year 2: $96,190.69; ...".
QString PointsAsText(const std::vector<graphs::GraphPoint>& points, int count,
                     const std::string& symbol, const NumberSymbols& symbols) {
  QStringList parts;
  for (int i = 0; i < count && i < static_cast<int>(points.size()); ++i) {
    const graphs::GraphPoint& point = points[static_cast<size_t>(i)];
    parts << QStringLiteral("Year %1: %2").arg(point.year).arg(QString::fromStdString(
                 symbol + FormatPattern(point.value, "###,,##0.00", symbols)));
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace

GraphsAll* GraphsAll::Open(SharedState& state, Services& services,
                           std::function<void()> on_exit) {
  auto* window = new GraphsAll(state, services, std::move(on_exit));
  // ExitBut_Click reads this attribute too: a window built directly, without it, is hidden on exit
  // but not deleted.
  window->setAttribute(Qt::WA_DeleteOnClose);
  ShowInFront(window);
  return window;
}

GraphsAll::GraphsAll(SharedState& state, Services& services, std::function<void()> on_exit,
                     QWidget* parent)
    : ScreenWindow(QStringLiteral("Graphs"), parent),
      state_(state),
      services_(services),
      on_exit_(std::move(on_exit)) {
  setObjectName(QStringLiteral("GraphsAll"));
  setFont(MediumBold());
  // Only thin gaps show the background on screen; white keeps the part of the window that
  // is added for printing blank on paper.
  SetBackground(this, Qt::white);

  graph_ = new GraphControl(state_.CurrencySymbol, services_.conventions.symbols, this);
  graph_->setObjectName(QStringLiteral("Graph1"));
  Place(graph_, 0, 30, 9465, 5895);

  const Controls c = Build(this, kControls);
  strip_ = c.Get<QLabel>("Label1");
  exit_ = c.Get<CommandButton>("ExitBut");
  printer_ = c.Get<CommandButton>("Ptr");
  sav_2d_ = c.Get<CommandButton>("Sav2D");
  three_dee_ = c.Get<CommandButton>("ThreeDee");
  exit_->OnClick([this] { ExitBut_Click(); });
  printer_->OnClick([this] { Ptr_Click(); });
  AddPreviewKey(this, printer_, [this] { Preview(); });
  sav_2d_->OnClick([this] { Sav2D_Click(); });
  three_dee_->OnClick([this] { ThreeDee_Click(); });
  SetExitButton(exit_);

  Form_Load();
}

void GraphsAll::Form_Load() {
  // The planner's result as the screen shows it, its points left in the shared values,
  // then the first drawing.
  const graphs::GraphInput input = graphs::ReadGraphInput(state_);
  title_ = input.title;
  points_ = graphs::PrepareGraphPoints(input, state_);
  graph_points_ = static_cast<int>(points_.size());
  DrawGraph2D();
}

GraphsAll::~GraphsAll() = default;

void GraphsAll::Sav2D_Click() { DrawGraph2D(); }

void GraphsAll::ThreeDee_Click() { ShowGraph3D(); }

void GraphsAll::DrawGraph2D() {
  if (!three_dee_->isEnabled()) {
    three_dee_->setEnabled(true);
    three_dee_->setFocus();
  }
  sav_2d_->show();
  if (sav_2d_->isEnabled()) sav_2d_->setEnabled(false);

  const auto point = [&](int i) {
    return i >= 1 && i <= static_cast<int>(points_.size()) ? points_[i - 1] : graphs::GraphPoint{};
  };
  graph_->SelectSeries(1);
  graph_->SetPointCount(graph_points_);
  graph_->SetTitle(title_);
  graph_->SetAdvancing(1);
  graph_->SelectPoint(1);
  graph_->SetPrintColorMode(print_in_color_);
  for (int i = 1; i <= graph_points_; ++i) graph_->WriteYearLabel(point(i).year);
  graph_->SetPointCount(graph_points_);
  graph_->SelectSeries(1);
  graph_->SelectPoint(1);
  const int count = graph_->PointCount();
  for (int i = 1; i <= count; ++i) graph_->WriteValue(point(i).value);
  graph_->SetKind(GraphControl::kKind2D);
  graph_->RequestDraw(GraphControl::kDrawNewData);
  three_dimensional_ = false;
  NameControl(graph_, QString::fromStdString(title_));
  graph_->setAccessibleDescription(
      PointsAsText(points_, count, state_.CurrencySymbol, services_.conventions.symbols));
}

void GraphsAll::ShowGraph3D() {
  sav_2d_->show();
  // Skipped when a printout redraws a graph already in three dimensions. Otherwise the 2D button
  // is enabled before it gets the focus below, which a disabled widget would not accept.
  if (!sav_2d_->isEnabled()) {
    sav_2d_->setEnabled(true);
    three_dee_->setEnabled(false);
  }
  sav_2d_->setFocus();
  graph_->SetPrintColorMode(print_in_color_);
  graph_->SetKind(GraphControl::kKind3D);
  graph_->RequestDraw(GraphControl::kDrawKindOnly);
  three_dimensional_ = true;
}

void GraphsAll::Ptr_Click() {
  if (services_.messages.Show(kContinuePrintText, kPrinterTitle, MessageButtons::YesNo) !=
      MessageAnswer::Yes) {
    return;
  }
  PrintWindowImage(ReportOutput::kPrinter);
}

void GraphsAll::Preview() {
  // The preview is the look before printing: only the colour, which the page shows, is asked.
  PrintWindowImage(ReportOutput::kPreview);
}

void GraphsAll::PrintWindowImage(ReportOutput output) {
  print_in_color_ =
      services_.messages.Show(kPrintInColorText, kPrinterTitle, MessageButtons::YesNo) ==
              MessageAnswer::Yes
          ? 1
          : 0;
  if (three_dimensional_) {
    ShowGraph3D();
  } else {
    DrawGraph2D();
  }
  std::optional<BusyPointer> busy(std::in_place);
  // Heights are the client area's: the outer height less the title bar.
  const QScreen* on = screen();
  const int screen_height = on ? on->geometry().height() : height();
  const int print_height = static_cast<int>(std::lround(kPrintHeightShare * screen_height)) -
                           Twips(kTitleBarTwips);
  setFixedSize(width(), std::max(print_height, Twips(kScreenHeight)));
  PageRecorder document;
  document.PrintImage(PngBytes(WindowImage()));
  document.EndDocument();
  setFixedSize(width(), Twips(kOuterHeight - kTitleBarTwips));
  // The preview is looked at with the normal pointer.
  if (output == ReportOutput::kPreview) busy.reset();
  const std::optional<Failure> failure =
      HandOverDocument(services_.printer, output, document, title_);
  busy.reset();
  if (failure) services_.messages.Show(*failure);
}

QImage GraphsAll::WindowImage() {
  // With the scale of 2, a 600 by 400 window gives 1200 by 800 pixels; the matching pixel ratio
  // lets the painting below keep using window coordinates.
  QImage image(size() * kPrintImageScale, QImage::Format_RGB32);
  image.setDevicePixelRatio(kPrintImageScale);
  image.fill(Qt::white);
  render(&image);
  {
    // A window grab cannot see the OpenGL bars; the graph renders its own image.
    QPainter painter(&image);
    painter.drawImage(graph_->geometry().topLeft(), graph_->PrintImage(kPrintImageScale));
  }
  // The graph image follows the print mode by itself; this step takes the colour out of the
  // buttons and the strip as well.
  if (print_in_color_ != 1) image = image.convertToFormat(QImage::Format_Grayscale8);
  return image;
}

void GraphsAll::ExitBut_Click() {
  // Hidden before the callback runs, so the planner does not come up beside a graph still on
  // screen.
  hide();
  if (on_exit_) on_exit_();
  // Discarded once the click has been handled (the handler is still running).
  if (testAttribute(Qt::WA_DeleteOnClose)) deleteLater();
}

}  // namespace plenvora::ui
