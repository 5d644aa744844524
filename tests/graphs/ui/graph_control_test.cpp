// The graph component: the operations the graph screen uses, what gets drawn, and that both
// kinds render something readable under Xvfb, in colour and in black and white.

#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QtTest>

#include "graphs/ui/graph_control.h"
#include "platform/ui/look.h"
#include "support/ui/pin_gl_driver.h"

using plenvora::Currency;
using plenvora::NumberSymbols;
using plenvora::graphs::GraphPoint;
using plenvora::ui::GraphControl;

namespace {

// The result of FromDouble is dereferenced unchecked, so pass only amounts that Currency can hold.
Currency Amount(double value) { return *Currency::FromDouble(value); }

// The screen's loading sequence for a series of (year, value) points.
void LoadAsTheScreenDoes(GraphControl& graph, const std::vector<GraphPoint>& points,
                         const std::string& title, int colour_mode) {
  const int count = static_cast<int>(points.size());
  graph.SelectSeries(1);
  graph.SetPointCount(count);
  graph.SetTitle(title);
  graph.SetAdvancing(1);
  graph.SelectPoint(1);
  graph.SetPrintColorMode(colour_mode);
  // With advancing on, each write moves to the next point, so the labels fill points 1 to count in
  // order.
  for (const auto& p : points) graph.WriteYearLabel(p.year);
  graph.SetPointCount(count);
  graph.SelectSeries(1);
  // The label pass left the current point at the end. Without going back to point 1 the values
  // would not line up with their years.
  graph.SelectPoint(1);
  for (int i = 0; i < graph.PointCount(); ++i) graph.WriteValue(points[i].value);
  graph.SetKind(GraphControl::kKind2D);
  // The writes above reach DrawnPoints, DrawnTitle and DrawnKind only through this request.
  graph.RequestDraw(GraphControl::kDrawNewData);
}

// A straight line from 100,000 that stops one step above zero. For 5 years the step is 20,000,
// giving 100,000, 80,000, 60,000, 40,000 and 20,000; zero years give an empty list.
std::vector<GraphPoint> FallingBalances(int years) {
  std::vector<GraphPoint> points;
  for (int year = 1; year <= years; ++year) {
    points.push_back({year, Amount(100000.0 - 100000.0 / years * (year - 1))});
  }
  return points;
}

// Share of pixels that differ from the white background.
double InkShare(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  qint64 ink = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      // Lightness runs from 0 to 255, so near-white shades such as a grey of 240 count as
      // background, while a pure yellow (lightness 127) counts as ink.
      if (QColor(rgb.pixel(x, y)).lightness() < 235) ++ink;
    }
  }
  // An image without pixels has no ink; the test also keeps the division from being by zero.
  return rgb.width() * rgb.height() == 0 ? 0 : double(ink) / (rgb.width() * rgb.height());
}

// True at the first pixel whose neighbouring channels differ by more than 8. Smaller differences
// pass as grey: (120, 128, 136) is grey, (120, 120, 129) is colour. An empty image has no colour,
// so callers check for ink first.
bool HasColour(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      const QColor c(rgb.pixel(x, y));
      if (std::abs(c.red() - c.green()) > 8 || std::abs(c.green() - c.blue()) > 8) return true;
    }
  }
  return false;
}

// Does nothing unless PLENVORA_SHOTS names a folder. The folder must exist already, and a failed
// save does not fail the test.
void SaveShot(const QImage& image, const char* name) {
  const QByteArray folder = qgetenv("PLENVORA_SHOTS");
  if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/" + name + ".png");
}

}  // namespace

class GraphControlTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    plenvora::ui::testing::PinTheOpenGLDriver();
  }

  void DrawsWhatTheScreenLoads() {
    GraphControl graph("$", NumberSymbols{});
    const auto points = FallingBalances(25);
    LoadAsTheScreenDoes(graph, points, "Mortgage balance at start of each Year", 0);
    QCOMPARE(graph.DrawnPoints(), points);
    QCOMPARE(graph.DrawnTitle(), QString("Mortgage balance at start of each Year"));
    QCOMPARE(graph.DrawnKind(), GraphControl::kKind2D);
    QCOMPARE(graph.PointCount(), 25);
  }

  // Each row gets a fresh graph of three empty points on series 1, makes its writes and then
  // compares what is drawn. A point never written reads as year 0 with an empty value.
  void WritesFollowThePointAndTheAdvancingSwitch() {
    struct Row {
      const char* name;
      std::function<void(GraphControl&)> writes;
      std::vector<GraphPoint> expected;
    };
    const std::vector<Row> rows = {
        {"WithoutAdvancingEveryWriteHitsTheSamePoint",
         [](GraphControl& g) {
           // Both labels land on point 2, so 8 replaces 7 and points 1 and 3 stay empty.
           g.SetAdvancing(0);
           g.SelectPoint(2);
           g.WriteYearLabel(7);
           g.WriteYearLabel(8);
         },
         {{0, {}}, {8, {}}, {0, {}}}},
        {"AdvancingStopsAtTheLastPoint",
         [](GraphControl& g) {
           g.SetAdvancing(1);
           g.SelectPoint(2);
           // 20 goes to point 2 and 30 to point 3. 40 and 50 find no further point and are
           // dropped; they must not overwrite the 30.
           for (int v : {20, 30, 40, 50}) g.WriteValue(Currency::FromWhole(v));
         },
         {{0, {}}, {0, Currency::FromWhole(20)}, {0, Currency::FromWhole(30)}}},
        {"OnlySeriesOneIsDrawn",
         [](GraphControl& g) {
           g.SetAdvancing(1);
           g.SelectSeries(2);
           g.SelectPoint(1);
           g.WriteValue(Currency::FromWhole(99));
         },
         {{0, {}}, {0, {}}, {0, {}}}},
        {"SettingTheCountKeepsThePointsWritten",
         [](GraphControl& g) {
           g.SetAdvancing(1);
           g.SelectPoint(1);
           g.WriteYearLabel(1);
           g.WriteYearLabel(2);
           // Shrinking to two points and growing back to three must leave the labels of points 1
           // and 2 alone.
           g.SetPointCount(2);
           g.SetPointCount(3);
         },
         {{1, {}}, {2, {}}, {0, {}}}},
    };
    for (const auto& r : rows) {
      GraphControl graph("$", NumberSymbols{});
      graph.SelectSeries(1);
      graph.SetPointCount(3);
      r.writes(graph);
      graph.RequestDraw(GraphControl::kDrawNewData);
      QVERIFY2(graph.DrawnPoints() == r.expected, r.name);
    }
  }

  void KindChangeRedrawsTheSamePoints() {
    // The painter is asked for by name so that the switch to 3D does not depend on an OpenGL
    // context.
    GraphControl graph("$", NumberSymbols{}, nullptr, GraphControl::ThreeDRenderer::kPainter);
    LoadAsTheScreenDoes(graph, FallingBalances(5), "T", 0);
    // New points written but only the kind is redrawn: the old points stay drawn.
    graph.SelectPoint(1);
    // If this write reached the drawing, point 1 would show 1 instead of 100,000 and the
    // comparison with FallingBalances(5) would fail.
    graph.WriteValue(Currency::FromWhole(1));
    graph.SetKind(GraphControl::kKind3D);
    QCOMPARE(graph.DrawnKind(), GraphControl::kKind2D);  // nothing until the request
    graph.RequestDraw(GraphControl::kDrawKindOnly);
    QCOMPARE(graph.DrawnKind(), GraphControl::kKind3D);
    QCOMPARE(graph.DrawnPoints(), FallingBalances(5));
    graph.SetKind(7);  // not a kind of this component
    QCOMPARE(graph.Kind(), GraphControl::kKind3D);
  }

  void ValueAxisShowsAmountsWithTheCurrencySymbol() {
    // The first symbol separates thousands, as the expected "kr20.000" shows.
    GraphControl graph("kr", NumberSymbols{".", ","});
    LoadAsTheScreenDoes(graph, FallingBalances(25), "T", 0);
    auto* view = graph.findChild<QChartView*>("Graph2D");
    QVERIFY(view);
    const auto axes = view->chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    auto* axis = qobject_cast<QCategoryAxis*>(axes.first());
    QVERIFY(axis);
    // 0 to 100,000 in steps of 20,000 (the scale's own test works these out).
    QCOMPARE(axis->categoriesLabels(),
             QStringList({"kr0", "kr20.000", "kr40.000", "kr60.000", "kr80.000", "kr100.000"}));
  }

  void BothKindsRenderInColourAndInBlackAndWhite() {
    struct Row {
      const char* name;
      int kind;
      GraphControl::ThreeDRenderer renderer;
    };
    const Row rows[] = {
        {"TwoDimensional", GraphControl::kKind2D, GraphControl::ThreeDRenderer::kAuto},
        {"ThreeDimensionalOpenGL", GraphControl::kKind3D, GraphControl::ThreeDRenderer::kAuto},
        {"ThreeDimensionalPainted", GraphControl::kKind3D, GraphControl::ThreeDRenderer::kPainter},
    };
    for (const auto& r : rows) {
      GraphControl graph("$", NumberSymbols{}, nullptr, r.renderer);
      graph.resize(plenvora::ui::Twips(9465), plenvora::ui::Twips(5895));
      graph.show();
      QVERIFY(QTest::qWaitForWindowExposed(&graph));
      LoadAsTheScreenDoes(graph, FallingBalances(25), "Mortgage balance at start of each Year", 1);
      // The loading sequence ends by selecting 2D, so the row's kind has to be set after it. The
      // points are already drawn, and a redraw of the kind is enough.
      graph.SetKind(r.kind);
      graph.RequestDraw(GraphControl::kDrawKindOnly);
      QTest::qWait(200);

      const QImage colour = graph.PrintImage();
      QVERIFY2(!colour.isNull(), r.name);
      QVERIFY2(InkShare(colour) > 0.05, r.name);
      QVERIFY2(HasColour(colour), r.name);
      if (r.kind == GraphControl::kKind3D) {
        // For the kPainter row both sides are false; for kAuto the print must come from the same
        // renderer as the bars on screen.
        QCOMPARE(graph.LastPrintFromOpenGL(), graph.UsesOpenGLBars());
      }
      SaveShot(colour, (std::string(r.name) + "_colour").c_str());

      // No draw request follows: the colour mode is taken up by the next PrintImage.
      graph.SetPrintColorMode(0);
      const QImage grey = graph.PrintImage();
      // A blank image would pass the grey check below, so ink is required first.
      QVERIFY2(InkShare(grey) > 0.05, r.name);
      QVERIFY2(!HasColour(grey), r.name);
      SaveShot(grey, (std::string(r.name) + "_grey").c_str());
    }
  }

  void OpenGLIsUsedWhereAContextCanBeHad() {
    // Under Xvfb Mesa's software renderer gives a context; the painter is only the fallback.
    if (qEnvironmentVariableIsSet("DISPLAY")) QVERIFY(GraphControl::OpenGLAvailable());
    GraphControl graph("$", NumberSymbols{});
    QCOMPARE(graph.UsesOpenGLBars(), GraphControl::OpenGLAvailable());
    GraphControl painted("$", NumberSymbols{}, nullptr, GraphControl::ThreeDRenderer::kPainter);
    // An explicit kPainter wins even where OpenGL is available.
    QVERIFY(!painted.UsesOpenGLBars());
  }
};

QTEST_MAIN(GraphControlTest)
#include "graph_control_test.moc"
