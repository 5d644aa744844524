/*
 * Paints a bar chart with depth using plain QPainter calls, and wraps it in a widget for the
 * screen. The layout works inwards from the edges: title, value labels and year labels take their
 * room first, and the plot gets the rest. Depth is one fixed offset, up and to the right, added to
 * points of the front plane. Walls, grid, bars and axes are painted in that order, since later
 * shapes cover earlier ones. The widget keeps the last data set and repaints from it.
 */
#include "graphs/ui/painted_bars.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

const QColor kBarColour{0, 102, 204};

struct Faces {
  QBrush front;
  QColor top;
  QColor side;
  QColor back_wall, left_wall, floor, grid;
};

Faces FacesFor(bool colour) {
  if (colour) {
    return {QBrush(kBarColour), kBarColour.lighter(150), kBarColour.darker(160),
            QColor(238, 242, 250), QColor(224, 230, 242), QColor(210, 216, 230),
            QColor(170, 178, 196)};
  }
  // The hatch leaves the gaps between its lines unpainted, which is why the bars get a white fill
  // first. The light top and dark side keep the faces apart without colour.
  return {QBrush(Qt::black, Qt::BDiagPattern), QColor(225, 225, 225), QColor(120, 120, 120),
          QColor(250, 250, 250), QColor(236, 236, 236), QColor(222, 222, 222),
          QColor(150, 150, 150)};
}

}  // namespace

void PaintBars3D(QPainter& painter, const QRect& area, const PaintedBarsData& data, bool colour) {
  const Faces faces = FacesFor(colour);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.fillRect(area, Qt::white);

  const QFont title_font = SansFont(9.75, true);
  const QFont label_font = SansFont(8.25, false);
  const QFontMetrics title_metrics(title_font);
  const QFontMetrics label_metrics(label_font);

  const QRect title_rect(area.left(), area.top() + 4, area.width(), title_metrics.height() + 4);
  painter.setFont(title_font);
  painter.setPen(Qt::black);
  painter.drawText(title_rect, Qt::AlignCenter, data.title);

  const std::vector<double> ticks = graphs::AxisTicks(data.scale);
  int label_width = 0;
  for (double tick : ticks) {
    label_width = std::max(label_width, label_metrics.horizontalAdvance(data.value_label(tick)));
  }
  // At least 1, so an empty list still gets walls and axes and the divisions by count stay valid.
  const int count = std::max<int>(static_cast<int>(data.points.size()), 1);
  const double plot_left = area.left() + label_width + 12;
  const double available = area.right() - 10 - plot_left;
  // Depth shrinks as bars get narrower, within 6 to 18: with 600 available, 10 bars give 33, cut
  // to 18, and 40 bars give 8.25.
  const double depth_x = std::clamp(available / count * 0.55, 6.0, 18.0);
  const double depth_y = -depth_x * 0.75;
  const double plot_right = area.right() - 10 - depth_x;
  // depth_y is negative because y grows downwards, so subtracting it lowers the front plane and
  // leaves room for the raised back wall under the title.
  const double plot_top = title_rect.bottom() + 10 - depth_y;
  const double plot_bottom = area.bottom() - 2 * label_metrics.height() - 8;
  // Too small for a plot: the title on white is all that stays. The painter's state must be
  // restored on this way out too.
  if (plot_right - plot_left < 10 || plot_bottom - plot_top < 10) {
    painter.restore();
    return;
  }
  const double span = data.scale.high - data.scale.low;
  // Maps an amount to a height on the front plane. With a scale of 0 to 100, plot_top 100 and
  // plot_bottom 300, the amount 25 lands at 250. The scale's high must differ from its low.
  auto y_of = [&](double value) {
    return plot_bottom - (value - data.scale.low) / span * (plot_bottom - plot_top);
  };
  const QPointF depth(depth_x, depth_y);

  // Walls and floor behind the bars.
  painter.setPen(QPen(faces.grid, 1));
  painter.setBrush(faces.back_wall);
  painter.drawRect(QRectF(QPointF(plot_left, plot_top) + depth, QPointF(plot_right, plot_bottom) + depth));
  painter.setBrush(faces.left_wall);
  painter.drawPolygon(QPolygonF({QPointF(plot_left, plot_top), QPointF(plot_left, plot_top) + depth,
                                 QPointF(plot_left, plot_bottom) + depth,
                                 QPointF(plot_left, plot_bottom)}));
  painter.setBrush(faces.floor);
  painter.drawPolygon(QPolygonF({QPointF(plot_left, plot_bottom), QPointF(plot_right, plot_bottom),
                                 QPointF(plot_right, plot_bottom) + depth,
                                 QPointF(plot_left, plot_bottom) + depth}));

  painter.setFont(label_font);
  for (double tick : ticks) {
    const double y = y_of(tick);
    painter.setPen(QPen(faces.grid, 1, Qt::DotLine));
    // Each grid line runs back along the left wall, then across the back wall at the same amount.
    painter.drawLine(QPointF(plot_left, y), QPointF(plot_left, y) + depth);
    painter.drawLine(QPointF(plot_left, y) + depth, QPointF(plot_right, y) + depth);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), y - label_metrics.height() / 2.0, label_width + 6,
                            label_metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, data.value_label(tick));
  }

  // Bars left to right, each front, top and side, set a little into the depth.
  const double slot = (plot_right - plot_left) / count;
  const double bar_width = slot * 0.62;
  const QPointF near = depth * 0.15;
  const QPointF far = depth * 0.85;
  // Bars stand on zero, or on the nearer end of the axis when zero lies outside it: a scale of 50
  // to 100 puts their base at 50.
  const double zero_y = y_of(std::clamp(0.0, data.scale.low, data.scale.high));
  int widest_year = 0;
  for (const auto& point : data.points) {
    widest_year = std::max(widest_year, label_metrics.horizontalAdvance(QString::number(point.year)));
  }
  // Leaves out year labels that would collide: a widest label of 28 pixels with slots of 10 gives
  // 34 / 10, rounded up to 4, so every fourth year is written.
  const int label_every = std::max(1, static_cast<int>(std::ceil((widest_year + 6) / slot)));
  const QPen outline(colour ? kBarColour.darker(200) : QColor(Qt::black), 1);
  for (int i = 0; i < static_cast<int>(data.points.size()); ++i) {
    const double x = plot_left + i * slot + (slot - bar_width) / 2;
    const double value_y = y_of(data.points[i].value.ToDouble());
    // A negative amount lies below the zero line, so the two ends are sorted to keep top above
    // bottom.
    const double top = std::min(value_y, zero_y);
    const double bottom = std::max(value_y, zero_y);
    const QPointF front_top_left = QPointF(x, top) + near;
    const QPointF front_top_right = QPointF(x + bar_width, top) + near;
    const QPointF front_bottom_right = QPointF(x + bar_width, bottom) + near;
    painter.setPen(outline);
    // A bar under half a pixel high gets no front or side; the top face alone still marks its
    // place as a flat slab.
    if (bottom - top >= 0.5) {
      if (!colour) {
        painter.setBrush(Qt::white);
        painter.drawRect(QRectF(front_top_left, front_bottom_right));
      }
      painter.setBrush(faces.front);
      painter.drawRect(QRectF(front_top_left, front_bottom_right));
      painter.setBrush(faces.side);
      painter.drawPolygon(QPolygonF({front_top_right, QPointF(x + bar_width, top) + far,
                                     QPointF(x + bar_width, bottom) + far, front_bottom_right}));
    }
    painter.setBrush(faces.top);
    painter.drawPolygon(QPolygonF({front_top_left, front_top_right,
                                   QPointF(x + bar_width, top) + far, QPointF(x, top) + far}));
    if (i % label_every == 0) {
      painter.setPen(Qt::black);
      // One slot wider than the bar on both sides, so a label broader than its bar stays centred
      // and is not squeezed.
      painter.drawText(QRectF(x + near.x() - slot, plot_bottom + 4, bar_width + 2 * slot,
                              label_metrics.height()),
                       Qt::AlignHCenter | Qt::AlignTop, QString::number(data.points[i].year));
    }
  }

  // The axes come after the bars so that no bar covers them.
  painter.setPen(Qt::black);
  painter.drawLine(QPointF(plot_left, plot_top), QPointF(plot_left, plot_bottom));
  painter.drawLine(QPointF(plot_left, plot_bottom), QPointF(plot_right, plot_bottom));
  painter.drawText(QRectF(plot_left, plot_bottom + 4 + label_metrics.height(),
                          plot_right - plot_left, label_metrics.height() + 2),
                   Qt::AlignCenter, QStringLiteral("Year"));
  painter.restore();
}

PaintedBarsView::PaintedBarsView(QWidget* parent) : QWidget(parent) {
  // Qt then skips clearing the background, so paintEvent has to cover the whole widget; both of
  // its branches fill it with white.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintedBarsView::SetData(PaintedBarsData data) {
  data_ = std::move(data);
  update();
}

void PaintedBarsView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Before SetData supplies a label function there is nothing to format the axis with, and
  // PaintBars3D calls it for each tick.
  if (!data_.value_label) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  PaintBars3D(painter, rect(), data_, true);
}

}  // namespace plenvora::ui
