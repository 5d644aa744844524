#pragma once
// Bars with depth drawn by our own painter: the three-dimensional graph where no OpenGL
// context can be had, and its printout then. Each bar shows a front, a lit top and a shaded
// side in front of a back wall and a floor, so the graph reads as three-dimensional
// without any 3D module.

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "graphs/graph_axis.h"
#include "graphs/graph_points.h"

class QPainter;

namespace plenvora::ui {

struct PaintedBarsData {
  QString title;
  std::vector<graphs::GraphPoint> points;
  graphs::AxisScale scale;
  std::function<QString(double)> value_label;  // the value axis's label of a tick
};

// Paints the graph into `area`. `colour` false: black and white, the fronts hatched and the
// faces in shades of grey.
void PaintBars3D(QPainter& painter, const QRect& area, const PaintedBarsData& data, bool colour);

// A widget that shows PaintBars3D in colour.
class PaintedBarsView : public QWidget {
 public:
  explicit PaintedBarsView(QWidget* parent = nullptr);
  void SetData(PaintedBarsData data);
  const PaintedBarsData& data() const { return data_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaintedBarsData data_;
};

}  // namespace plenvora::ui
