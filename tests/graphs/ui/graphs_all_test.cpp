// The graph screen driven with real mouse and key events under Xvfb; message boxes are
// answered by the recording fakes. The loan and savings results come from the engines,
// as the planners' Calculate leaves them.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "base/page_recorder.h"
#include "graphs/graph_points.h"
#include "graphs/ui/graph_control.h"
#include "graphs/ui/graph_state.h"
#include "graphs/ui/graphs_all.h"
#include "loan/amortization.h"
#include "loan/ui/loan_state.h"
#include "platform/ui/look.h"
#include "platform/ui/print_module/qt_printer_service.h"
#include "savings/ui/savings_state.h"
#include "support/ui/fake_services.h"
#include "support/ui/pin_gl_driver.h"

using namespace plenvora;
using plenvora::ui::GraphControl;
using plenvora::ui::GraphsAll;
using plenvora::ui::MessageAnswer;
using plenvora::ui::MessageButtons;
using plenvora::ui::testing::FakeServices;

namespace {

// The conversion result is dereferenced unchecked, so pass only amounts that Currency can
// represent.
Currency Amount(double value) { return *Currency::FromDouble(value); }

// 100,000 at 10.125% over 25 years, monthly: 300 payments, 25 years.
SharedState LoanState(std::int16_t view_mode) {
  // Builds the state by running the real loan calculation. The view mode is given to the state
  // and, translated, to the engine, so that the rows produced match the mode the graph reads.
  SharedState state;
  state.LoanKind = loan::kMortgage;
  state.ViewMode = view_mode;
  state.WorkCells.assign(6, Currency{});
  state.WorkCells[1] = Amount(100000);
  state.WorkCells[2] = Amount(10.125);
  state.WorkCells[3] = Amount(25);
  state.GraphValues = CurrencyTable(6, 45);
  loan::LoanInputs inputs;
  inputs.principal = state.WorkCells[1];
  inputs.annual_rate = state.WorkCells[2];
  inputs.term_years = state.WorkCells[3];
  // Every mode other than kViewAll is calculated as the annual view.
  inputs.view = view_mode == loan::kViewAll ? loan::ScheduleView::kAll : loan::ScheduleView::kAnnual;
  const loan::LoanOutcome outcome = loan::ComputeLoanSchedule(inputs);
  if (outcome.ok()) loan::ApplyLoanResult(*outcome.result, state);
  state.GraphSource = graphs::kLoanGraphSource;
  return state;
}

// The savings planner's presets (1,000.00 a year at 20%) over `years` years, lump sum `lump`.
SharedState SavingsState(int years, double lump = 0) {
  // Fills the input cells, then lets the savings engine write the results. The calculation reads
  // its inputs from WorkCells, so cells 1 to 4 (lump sum, yearly amount, rate, years) must be set
  // before it runs.
  SharedState state;
  state.ViewMode = 1;
  state.Schedule = CurrencyTable(5, 101);
  state.WorkCells.assign(9, Currency{});
  state.WorkCells[1] = Amount(lump);
  state.WorkCells[2] = Amount(1000);
  state.WorkCells[3] = Amount(20);
  state.WorkCells[4] = Currency::FromWhole(years);
  savings::RunSavingsCalculation(savings::SavingsInputsFromWorkCells(state.WorkCells), state);
  state.GraphSource = graphs::kSavingsGraphSource;
  return state;
}

// Returns null when no button has that name; Click and the layout test check for that before using
// it.
QPushButton* Button(QWidget* window, const char* name) {
  return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

double InkShare(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  qint64 ink = 0;
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x)
      if (QColor(rgb.pixel(x, y)).lightness() < 235) ++ink;
  // A null image has no pixels, so it is answered with 0 instead of dividing by zero.
  return rgb.isNull() ? 0 : double(ink) / (rgb.width() * rgb.height());
}

// One pixel whose red, green and blue differ is enough to make the image coloured. A null image
// has no such pixel and so counts as grey.
bool IsGrey(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor c(rgb.pixel(x, y));
      if (c.red() != c.green() || c.green() != c.blue()) return false;
    }
  return true;
}

// Decodes the first image on the first page of the given printout. A printout without a page or
// image gives a null image, while a document number that was never printed throws from at().
QImage PrintedPicture(const FakeServices& fakes, std::size_t document) {
  const auto& pages = fakes.printer.printed.at(document).pages.Pages();
  if (pages.empty() || pages.front().images.empty()) return {};
  const auto& png = pages.front().images.front().png;
  QImage image;
  image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
  return image;
}

// Screenshots for looking at, written only when PLENVORA_SHOTS names a folder.
// The screen as shown, taken from the display (which also holds the OpenGL bars).
void SaveShot(GraphsAll& window, const char* name) {
  const QByteArray folder = qgetenv("PLENVORA_SHOTS");
  if (folder.isEmpty()) return;
  // Gives the display a moment to show the latest drawing, because the picture is grabbed from the
  // screen and not rendered from the widget.
  QTest::qWait(200);
  window.screen()->grabWindow(window.winId()).save(QString::fromUtf8(folder) + "/" + name + ".png");
}

// Saves the latest printout, so it has to be called before the test prints anything else.
void SavePrintout(const FakeServices& fakes, const char* name) {
  const QByteArray folder = qgetenv("PLENVORA_SHOTS");
  if (folder.isEmpty() || fakes.printer.printed.empty()) return;
  ui::WritePdfFile(fakes.printer.printed.back().pages, folder.toStdString() + "/" + name + ".pdf",
                   QString::fromLatin1(name));
}

// A missing button ends only this helper, not the calling test, although the test is recorded as
// failed.
void Click(QWidget* window, const char* name) {
  QPushButton* button = Button(window, name);
  QVERIFY2(button, name);
  QTest::mouseClick(button, Qt::LeftButton);
}

// Waits for the window to be active as well as exposed, since the focus checks and access keys
// depend on an active window.
void ShowAndWait(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

}  // namespace

class GraphsAllTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Has to run before any test creates a graph, so it sits in the once-only setup and not in
    // each test.
    plenvora::ui::testing::PinTheOpenGLDriver();
  }

  void LayoutAsTheWindowTableGivesIt() {
    SharedState state = LoanState(loan::kViewAnnual);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    QCOMPARE(window.windowTitle(), QString("Graphs"));
    QCOMPARE(window.size(), QSize(ui::Twips(9480), ui::Twips(6360)));
    QCOMPARE(window.graph()->geometry(), QRect(0, ui::Twips(30), ui::Twips(9465), ui::Twips(5895)));
    struct Row {
      const char* name;
      const char* caption;
      int left, width;
    };
    // Left and width are in twips, and the buttons share one row without overlapping: ExitBut ends
    // at 180 + 1455 = 1635, before Ptr starts at 1800, and ThreeDee ends at 9360 within the 9480
    // of the window.
    const Row rows[] = {{"ExitBut", "E&xit to Menu", 180, 1455},
                        {"Ptr", "&To Printer", 1800, 1230},
                        {"Sav2D", "Show Graph in &2D", 4890, 2175},
                        {"ThreeDee", "Show Graph in &3D", 7230, 2130}};
    for (const auto& r : rows) {
      QPushButton* button = Button(&window, r.name);
      QVERIFY2(button, r.name);
      QCOMPARE(button->text(), QString(r.caption));
      QCOMPARE(button->geometry(),
               QRect(ui::Twips(r.left), ui::Twips(6000), ui::Twips(r.width), ui::Twips(325)));
    }
  }

  void StatesAfterLoadThreeDAndTwoD() {
    SharedState state = LoanState(loan::kViewAnnual);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    QPushButton* sav_2d = Button(&window, "Sav2D");
    QPushButton* three_dee = Button(&window, "ThreeDee");

    // Loaded: two-dimensional, 25 years (YearsToPayoff 25 + 0.49), the principal first.
    QVERIFY(sav_2d->isVisible());
    // The button for the kind being drawn is the disabled one, so the two buttons' enabled states
    // are always opposite in this test.
    QVERIFY(!sav_2d->isEnabled());
    QVERIFY(three_dee->isEnabled());
    QCOMPARE(window.graph()->DrawnKind(), GraphControl::kKind2D);
    QCOMPARE(window.GraphPoints(), 25);
    QCOMPARE(window.graph()->DrawnPoints().front(), (graphs::GraphPoint{1, Amount(100000)}));
    QCOMPARE(window.graph()->DrawnTitle(), QString("Mortgage balance at start of each Year"));
    // The colour mode is 0 until the user answers the colour question; a Yes makes it 1.
    QCOMPARE(window.PrintInColor(), 0);
    SaveShot(window, "loan_2d");

    Click(&window, "ThreeDee");
    QVERIFY(sav_2d->isVisible());
    QVERIFY(sav_2d->isEnabled());
    // The clicked button has just been disabled and cannot keep the focus, so it goes to the
    // button that switches back.
    QVERIFY(sav_2d->hasFocus());
    QVERIFY(!three_dee->isEnabled());
    QCOMPARE(window.graph()->DrawnKind(), GraphControl::kKind3D);
    // Leaves time for the three-dimensional bars to be drawn before a picture of them is taken.
    QTest::qWait(300);
    // Sets colour mode on the graph alone, without the window's question, so it is put back to the
    // window's own value after the picture is checked.
    window.graph()->SetPrintColorMode(1);
    const QImage bars = window.graph()->PrintImage();
    QVERIFY2(InkShare(bars) > 0.05, "the three-dimensional graph is not blank");
    // Holds with and without OpenGL bars: the picture must come from OpenGL exactly when the graph
    // draws with it.
    QCOMPARE(window.graph()->LastPrintFromOpenGL(), window.graph()->UsesOpenGLBars());
    window.graph()->SetPrintColorMode(window.PrintInColor());
    SaveShot(window, "loan_3d");

    Click(&window, "Sav2D");
    QVERIFY(!sav_2d->isEnabled());
    QVERIFY(three_dee->isEnabled());
    QVERIFY(three_dee->hasFocus());
    QCOMPARE(window.graph()->DrawnKind(), GraphControl::kKind2D);
    QCOMPARE(window.GraphPoints(), 25);
  }

  void AccessKeysSwitchTheKind() {
    SharedState state = LoanState(loan::kViewAnnual);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    // An access key clicks after the button's short press animation.
    QTest::keyClick(&window, Qt::Key_3, Qt::AltModifier);
    // The click arrives after the key event has returned, so the kind is polled for here instead
    // of being compared at once.
    QTRY_COMPARE(window.graph()->DrawnKind(), GraphControl::kKind3D);
    QVERIFY(Button(&window, "Sav2D")->hasFocus());
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(window.graph()->DrawnKind(), GraphControl::kKind2D);
    QVERIFY(Button(&window, "ThreeDee")->hasFocus());
  }

  void PrintAsksTwiceAndPrintsTheTallWindow() {
    SharedState state = LoanState(loan::kViewAll);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    // Answers must be queued before the click, because both questions are asked and answered while
    // the click is being handled.
    fakes.messages.Script(MessageAnswer::Yes);
    fakes.messages.Script(MessageAnswer::Yes);
    Click(&window, "Ptr");

    QCOMPARE(fakes.messages.calls.size(), std::size_t{2});
    QCOMPARE(fakes.messages.calls[0].text, std::string("Continue with Printout."));
    QCOMPARE(fakes.messages.calls[1].text, std::string("Print in Color."));
    for (const auto& call : fakes.messages.calls) {
      QCOMPARE(call.title, std::string("Printer"));
      QVERIFY(call.buttons == MessageButtons::YesNo);
    }
    // The second Yes must reach both the window's setting and the graph's own print mode.
    QCOMPARE(window.PrintInColor(), 1);
    QCOMPARE(window.graph()->PrintColorMode(), 1);
    QCOMPARE(fakes.printer.printed.size(), std::size_t{1});
    QCOMPARE(fakes.printer.printed[0].title, std::string("Mortgage balance at start of each Year"));

    // The image is the window at 0.88 of the screen height (less the 405-twip title bar),
    // and the window is back to its own height afterwards.
    const QImage image = PrintedPicture(fakes, 0);
    // On a screen 1000 pixels high, the window is made 880 pixels high for printing. The title
    // bar's height is taken off that, and the rest is multiplied by the image scale and cut to a
    // whole number.
    const int screen_height = window.screen()->geometry().height();
    const double scale = GraphsAll::kPrintImageScale;
    QCOMPARE(image.height(), int(scale * (std::lround(0.88 * screen_height) - ui::Twips(405))));
    QCOMPARE(image.width(), int(scale * ui::Twips(9480)));
    QVERIFY(!IsGrey(image));
    QCOMPARE(window.height(), ui::Twips(6360));
    QCOMPARE(window.graph()->DrawnKind(), GraphControl::kKind2D);
    SavePrintout(fakes, "loan_2d_printout_colour");

    // No to the first question: nothing printed, the colour mode stays.
    fakes.messages.Script(MessageAnswer::No);
    Click(&window, "Ptr");
    // Two earlier questions plus this one make three: after a No the colour question is not asked
    // at all.
    QCOMPARE(fakes.messages.calls.size(), std::size_t{3});
    QCOMPARE(fakes.printer.printed.size(), std::size_t{1});
    QCOMPARE(window.PrintInColor(), 1);
  }

  // Ctrl+P asks only the colour (the preview is the look before printing) and previews the
  // page To Printer prints.
  void PreviewShowsThePageToPrinterPrints() {
    SharedState state = LoanState(loan::kViewAll);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    // A single answer is enough here, as the question about continuing is skipped.
    fakes.messages.Script(MessageAnswer::No);
    // The shortcut is sent to the widget that has the focus, as a real key press would be, or to
    // the window if nothing has it.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(fakes.messages.calls.size(), std::size_t{1});
    QCOMPARE(fakes.messages.calls[0].text, std::string("Print in Color."));
    QVERIFY(fakes.printer.printed.empty());
    QCOMPARE(fakes.printer.previewed.size(), std::size_t{1});
    QCOMPARE(fakes.printer.previewed[0].title,
             std::string("Mortgage balance at start of each Year"));
    QCOMPARE(window.height(), ui::Twips(6360));

    // Continue with Yes, but answer No to colour as for the preview; otherwise the two pictures
    // could not be equal.
    fakes.messages.Script(MessageAnswer::Yes);
    fakes.messages.Script(MessageAnswer::No);
    Click(&window, "Ptr");
    // Takes the recorded pages themselves, so it serves both the previewed and the printed
    // document. A missing page or image throws from at(), and the copy of the pages keeps the
    // referenced PNG data alive while it is decoded.
    const auto picture = [](const PageRecorder& pages) {
      QImage image;
      const std::vector<PrintedPage> printed = pages.Pages();
      const auto& png = printed.at(0).images.at(0).png;
      image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
      return image;
    };
    const QImage previewed = picture(fakes.printer.previewed[0].pages);
    QVERIFY(IsGrey(previewed));
    QCOMPARE(previewed, picture(fakes.printer.printed.at(0).pages));
  }

  void BlackAndWhitePrintoutOfTheThreeDimensionalForm() {
    SharedState state = SavingsState(30);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    Click(&window, "ThreeDee");
    // The bars need time to appear before printing, or the ink check below could meet a blank
    // graph.
    QTest::qWait(300);
    fakes.messages.Script(MessageAnswer::Yes);
    fakes.messages.Script(MessageAnswer::No);
    Click(&window, "Ptr");

    QCOMPARE(window.PrintInColor(), 0);
    QVERIFY(window.ThreeDimensional());  // printing keeps the state
    QVERIFY(Button(&window, "Sav2D")->isEnabled());
    QVERIFY(!Button(&window, "ThreeDee")->isEnabled());
    const QImage image = PrintedPicture(fakes, 0);
    QVERIFY(IsGrey(image));
    // The graph's part of the page carries the bars.
    const QRect graph_area = window.graph()->geometry();
    // The printed picture is the window enlarged by this factor, so the graph's position and size
    // are enlarged alike before cutting it out. Without the cut, the buttons' captions would count
    // as ink too.
    const double scale = GraphsAll::kPrintImageScale;
    const QImage graph_part = image.copy(QRect(graph_area.topLeft() * scale, graph_area.size() * scale));
    QVERIFY2(InkShare(graph_part) > 0.05, "the printed graph is not blank");
    SavePrintout(fakes, "savings_3d_printout_grey");
  }

  void ThirtyYearsOfSavingsAreThirtyPoints() {
    SharedState state = SavingsState(30);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    // The state has a totals row after the 30 years, and it must not become a thirty-first point.
    QCOMPARE(window.GraphPoints(), 30);
    const auto& drawn = window.graph()->DrawnPoints();
    QCOMPARE(drawn.size(), std::size_t{30});
    // Year 1: 1,000 invested, 20% growth -> 1,200; year 2: (1,200 + 1,000) x 1.2 = 2,640.
    QCOMPARE(drawn[0], (graphs::GraphPoint{1, Amount(1200)}));
    QCOMPARE(drawn[1], (graphs::GraphPoint{2, Amount(2640)}));
    QCOMPARE(drawn[29].year, 30);
    QCOMPARE(window.graph()->DrawnTitle(), QString("Investment value at end of each Year"));
    SaveShot(window, "savings_2d");
    Click(&window, "ThreeDee");
    QTest::qWait(300);
    SaveShot(window, "savings_3d");
  }

  void OneYearOfSavingsShowsTheFinalValueTwice() {
    // Lump sum 100 plus 1,000 at 20%: 1,320 at the end of the year, drawn twice.
    SharedState state = SavingsState(1, 100);
    FakeServices fakes;
    GraphsAll window(state, fakes.services, {});
    ShowAndWait(window);
    QCOMPARE(window.GraphPoints(), 2);
    // The amount is (100 + 1,000) x 1.2 = 1,320, and both points carry year 1.
    QCOMPARE(window.graph()->DrawnPoints(),
             (std::vector<graphs::GraphPoint>{{1, Amount(1320)}, {1, Amount(1320)}}));
    SaveShot(window, "savings_one_year_2d");
  }

  void LeavingShowsThePlannerWithItsResults() {
    struct Row {
      const char* name;
      SharedState state;
      int schedule_col_written;  // -1: none
    };
    Row rows[] = {{"LoanPaymentView", LoanState(loan::kViewAll), -1},
                  {"SavingsThirtyYears", SavingsState(30), 5}};
    // The state is taken by reference because the window works on it directly, and the copy made
    // before opening is what the results are compared with.
    for (auto& r : rows) {
      SharedState& state = r.state;
      const SharedState before = state;
      FakeServices fakes;
      QWidget planner;
      ShowAndWait(planner);
      planner.hide();  // the loan planner hides itself before the graph shows
      int exits = 0;
      // The window deletes itself after its exit, so it is held in a QPointer, which turns null at
      // that moment instead of dangling. The callback does the planner's part and counts how often
      // it is called.
      QPointer<GraphsAll> window = GraphsAll::Open(state, fakes.services, [&] {
        ++exits;
        planner.show();
      });
      QVERIFY(QTest::qWaitForWindowExposed(window.data()));
      // Leaves from the three-dimensional form, so that switching the kind is also shown not to
      // disturb the planner's results.
      Click(window.data(), "ThreeDee");
      Click(window.data(), "ExitBut");
      QCOMPARE(exits, 1);
      QVERIFY2(planner.isVisible(), r.name);
      // The window may already be gone at this point, so the pointer is tested before it is used.
      QVERIFY2(!window || !window->isVisible(), r.name);
      QTRY_VERIFY2(window.isNull(), r.name);  // discarded once the click was handled

      QCOMPARE(state.ResultRows, before.ResultRows);
      QCOMPARE(state.GraphSource, before.GraphSource);
      QCOMPARE(state.ViewMode, before.ViewMode);
      QCOMPARE(state.WorkCells, before.WorkCells);
      // Compares Schedule cell by cell, including row 0 and column 0. Savings may differ in column
      // 5, where the graph copies the year-end values; for the loan -1 matches no column, so every
      // cell must be equal.
      bool same = true;
      for (int row = 0; row < state.Schedule.rows(); ++row)
        for (int col = 0; col < state.Schedule.cols(); ++col)
          if (col != r.schedule_col_written &&
              state.Schedule.at(col, row) != before.Schedule.at(col, row))
            same = false;
      QVERIFY2(same, r.name);
    }
  }
};

QTEST_MAIN(GraphsAllTest)
#include "graphs_all_test.moc"
