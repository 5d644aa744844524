#pragma once
// The graph component of the graph screen: one series of points, each a year number shown
// along the horizontal axis and an amount, drawn as bars in two or three dimensions.
//
// The screen loads it as a sequence of small operations (series, point count, title,
// advancing writes, point values, print colour, kind, draw request) and relies on nothing
// else. Nothing is shown until a draw request:
//   2  after new data: the points written so far are taken over and drawn;
//   3  after a change of kind only: the points of the last request 2 are drawn in the kind
//      now set.
// Kind 3 is the two-dimensional bar graph (Qt Charts), kind 4 the three-dimensional one
// (Qt Data Visualization bars, or, where no OpenGL context can be had, bars with depth
// drawn by our own painter, so the kind never shows an empty window).
//
// The screen always shows the graph in colour. The print colour mode decides how the graph
// looks in PrintImage(): 1 in colour, 0 in black and white, where the bars are hatched and
// shaded so that the printout reads without colour.

#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "base/currency.h"
#include "base/display_pattern.h"
#include "graphs/graph_points.h"

class QStackedLayout;

namespace plenvora::ui {

class GraphControl : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kKind2D = 3;
  static constexpr int kKind3D = 4;
  static constexpr int kDrawNewData = 2;
  static constexpr int kDrawKindOnly = 3;

  enum class ThreeDRenderer {
    kAuto,     // the OpenGL bars when a context can be had, else the painter
    kPainter,  // always our own painter (no OpenGL)
  };

  // `currency_symbol` and `symbols` format the amounts of the value axis.
  GraphControl(std::string currency_symbol, NumberSymbols symbols, QWidget* parent = nullptr,
               ThreeDRenderer renderer = ThreeDRenderer::kAuto);
  ~GraphControl() override;

  // The operations of the screen. Points are numbered from 1; a write to a point outside
  // 1..PointCount(), or while a series other than 1 is selected, is ignored.
  void SelectSeries(int series);
  // Keeps the points already written that remain within the new count.
  void SetPointCount(int count);
  int PointCount() const { return static_cast<int>(pending_.size()); }
  void SetTitle(const std::string& title);
  // 1: each per-point write moves on to the next point; 0: writes stay on the same point.
  void SetAdvancing(int on);
  void SelectPoint(int point);
  // 1 colour, 0 black and white (for PrintImage).
  void SetPrintColorMode(int mode);
  void WriteYearLabel(int year);
  void WriteValue(Currency value);
  // 3 two-dimensional, 4 three-dimensional; other values are ignored.
  void SetKind(int kind);
  // 2 or 3 (above); other values are ignored.
  void RequestDraw(int request);

  // What is drawn, for the screen and its tests.
  int Kind() const { return kind_; }
  int DrawnKind() const { return drawn_kind_; }  // 0 before the first request
  int PrintColorMode() const { return print_color_mode_; }
  const std::vector<graphs::GraphPoint>& DrawnPoints() const { return drawn_; }
  const QString& DrawnTitle() const { return drawn_title_; }
  // True when the three-dimensional kind is drawn by the OpenGL bars.
  bool UsesOpenGLBars() const;

  // The graph as drawn, at this widget's size, in the print colour mode, `scale` times as
  // fine as the screen (the image's device pixel ratio) so that a printout stays sharp.
  // The OpenGL bars are rendered off screen (a window grab cannot see them); the painter
  // stands in when that fails.
  QImage PrintImage(qreal scale = 1.0);
  // True when the last PrintImage of the three-dimensional kind came from the OpenGL bars.
  bool LastPrintFromOpenGL() const { return last_print_from_opengl_; }

  // Whether this process can create an OpenGL context (tried once).
  static bool OpenGLAvailable();

 private:
  struct Impl;
  void Show2D();
  void Show3D();

  std::string currency_symbol_;
  NumberSymbols symbols_;
  ThreeDRenderer renderer_;

  struct PendingPoint {
    int year = 0;
    Currency value;
  };
  std::vector<PendingPoint> pending_;
  int series_ = 1;
  int current_point_ = 1;
  bool advancing_ = false;
  QString title_;
  int print_color_mode_ = 0;
  int kind_ = kKind2D;

  std::vector<graphs::GraphPoint> drawn_;
  QString drawn_title_;
  int drawn_kind_ = 0;
  bool last_print_from_opengl_ = false;

  QStackedLayout* pages_ = nullptr;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plenvora::ui
