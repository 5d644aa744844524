#include "graphs/ui/graph_control.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QValue3DAxis>
#include <QtDataVisualization/QValue3DAxisFormatter>
#include <QtDataVisualization/QCustom3DLabel>
#include <algorithm>
#include <optional>

#include "graphs/graph_axis.h"
#include "graphs/ui/painted_bars.h"
#include "platform/ui/look.h"

namespace plenvora::ui {
namespace {

const QColor kBarColour{0, 102, 204};

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The value axis of the OpenGL bars writes its labels as the two-dimensional graph does.
class AmountAxisFormatter : public QValue3DAxisFormatter {
 public:
  AmountAxisFormatter(std::string symbol, NumberSymbols symbols, int decimals)
      : symbol_(std::move(symbol)), symbols_(std::move(symbols)), decimals_(decimals) {}

 protected:
  QValue3DAxisFormatter* createNewInstance() const override {
    return new AmountAxisFormatter(symbol_, symbols_, decimals_);
  }
  void populateCopy(QValue3DAxisFormatter& copy) const override {
    QValue3DAxisFormatter::populateCopy(copy);
    auto& target = static_cast<AmountAxisFormatter&>(copy);
    target.symbol_ = symbol_;
    target.symbols_ = symbols_;
    target.decimals_ = decimals_;
  }
  QString stringForValue(qreal value, const QString&) const override {
    return ToQString(graphs::AxisAmountLabel(value, decimals_, symbol_, symbols_));
  }

 private:
  std::string symbol_;
  NumberSymbols symbols_;
  int decimals_;
};

// The bars' camera always aims at the floor, which would leave the lower half of the window
// empty under the bars. A graph area taller than the window, from its top, brings the floor
// down to near the bottom edge, leaving room for the year labels below it.
constexpr double kBarsViewportStretch = 1.5;

class RaisedBars : public Q3DBars {
 public:
  // The scene takes a sub-viewport over only when it differs from the one it holds, and
  // enlarges its viewport to hold it; a resize resets the viewport but not the sub-viewport,
  // so the window's own rectangle is set first.
  void FitViewport() {
    scene()->setPrimarySubViewport(QRect(0, 0, width(), height()));
    scene()->setPrimarySubViewport(
        QRect(0, 0, width(), static_cast<int>(height() * kBarsViewportStretch)));
  }
  // Rendering to an image hands the scene back its (enlarged) viewport as the window size,
  // which draws the window shifted up; the resize handling gives it the real size again.
  void RefreshViewport() {
    QResizeEvent event(size(), size());
    resizeEvent(&event);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    Q3DBars::resizeEvent(event);
    FitViewport();
  }
};

// A text in the 3D scene that always faces the camera; `position` in the graph's own
// coordinates (-1 to 1 along each axis of the background), not clipped.
QCustom3DLabel* FacingLabel(const QString& text, const QVector3D& position) {
  QFont font = SansFont(9.75, false);
  font.setPointSizeF(10);
  auto* label = new QCustom3DLabel(text, font, position, QVector3D(1, 1, 1), QQuaternion());
  label->setPositionAbsolute(true);
  label->setFacingCamera(true);
  label->setBackgroundEnabled(false);
  label->setBorderEnabled(false);
  label->setTextColor(Qt::black);
  return label;
}

graphs::AxisScale ScaleFor(const std::vector<graphs::GraphPoint>& points) {
  double low = 0;
  double high = 0;
  for (const auto& p : points) {
    low = std::min(low, p.value.ToDouble());
    high = std::max(high, p.value.ToDouble());
  }
  return graphs::NiceAxisScale(low, high);
}

// Year labels must differ for the category axis; a repeated year gets an invisible mark.
QStringList YearLabels(const std::vector<graphs::GraphPoint>& points) {
  QStringList labels;
  for (const auto& p : points) {
    QString label = QString::number(p.year);
    while (labels.contains(label)) label += QChar(0x200B);
    labels << label;
  }
  return labels;
}

}  // namespace

struct GraphControl::Impl {
  // Two-dimensional kind.
  QChartView* chart_view = nullptr;
  QChart* chart = nullptr;
  QBarSet* bar_set = nullptr;
  QCategoryAxis* value_axis_2d = nullptr;
  QBarCategoryAxis* year_axis_2d = nullptr;

  // Three-dimensional kind: the OpenGL bars (created at the first 3D drawing) or the painter.
  QWidget* bars_page = nullptr;
  QLabel* bars_title = nullptr;
  QWidget* bars_container = nullptr;
  RaisedBars* bars = nullptr;
  QBar3DSeries* bars_series = nullptr;
  PaintedBarsView* painted = nullptr;
  bool bars_need_data = true;
  bool bars_shown_once = false;

  graphs::AxisScale scale;

  std::function<QString(double)> ValueLabel(const std::string& symbol,
                                            const NumberSymbols& symbols) const {
    const int decimals = scale.decimals;
    return [symbol, symbols, decimals](double value) {
      return ToQString(graphs::AxisAmountLabel(value, decimals, symbol, symbols));
    };
  }

  void Style2D(bool colour) {
    if (!bar_set) return;
    if (colour) {
      bar_set->setBrush(kBarColour);
      bar_set->setPen(QPen(kBarColour.darker(160), 1));
    } else {
      bar_set->setBrush(QBrush(Qt::black, Qt::BDiagPattern));
      bar_set->setPen(QPen(Qt::black, 1));
    }
    const QColor grid = colour ? QColor(200, 205, 215) : QColor(160, 160, 160);
    for (QAbstractAxis* axis : chart->axes()) {
      axis->setGridLinePen(QPen(grid, 1, colour ? Qt::SolidLine : Qt::DotLine));
      axis->setLabelsBrush(Qt::black);
      axis->setTitleBrush(Qt::black);
    }
  }

  void Style3D(bool colour) {
    if (!bars) return;
    Q3DTheme* theme = bars->activeTheme();
    theme->setBaseColors({colour ? kBarColour : QColor(150, 150, 150)});
    theme->setGridLineColor(colour ? QColor(170, 178, 196) : QColor(140, 140, 140));
    theme->setBackgroundColor(colour ? QColor(238, 242, 250) : QColor(245, 245, 245));
  }
};

GraphControl::GraphControl(std::string currency_symbol, NumberSymbols symbols, QWidget* parent,
                           ThreeDRenderer renderer)
    : QWidget(parent),
      currency_symbol_(std::move(currency_symbol)),
      symbols_(std::move(symbols)),
      renderer_(renderer),
      impl_(std::make_unique<Impl>()) {
  pages_ = new QStackedLayout(this);
  pages_->setContentsMargins(0, 0, 0, 0);

  impl_->chart = new QChart;
  impl_->chart->legend()->hide();
  impl_->chart->setAnimationOptions(QChart::NoAnimation);
  impl_->chart->setBackgroundRoundness(0);
  impl_->chart->setMargins(QMargins(4, 8, 12, 2));
  impl_->chart->layout()->setContentsMargins(0, 0, 0, 0);
  impl_->chart->setBackgroundBrush(Qt::white);
  impl_->chart->setTitleFont(SansFont(9.75, true));
  impl_->chart->setTitleBrush(Qt::black);
  impl_->chart_view = new QChartView(impl_->chart, this);
  impl_->chart_view->setObjectName("Graph2D");
  impl_->chart_view->setRenderHint(QPainter::Antialiasing);
  impl_->chart_view->setFocusPolicy(Qt::NoFocus);
  impl_->chart_view->setBackgroundBrush(Qt::white);
  pages_->addWidget(impl_->chart_view);

  impl_->bars_page = new QWidget(this);
  impl_->bars_page->setObjectName("Graph3D");
  SetBackground(impl_->bars_page, Qt::white);
  auto* bars_layout = new QVBoxLayout(impl_->bars_page);
  bars_layout->setContentsMargins(0, 4, 0, 0);
  bars_layout->setSpacing(0);
  impl_->bars_title = new QLabel(impl_->bars_page);
  impl_->bars_title->setFont(SansFont(9.75, true));
  impl_->bars_title->setAlignment(Qt::AlignCenter);
  bars_layout->addWidget(impl_->bars_title);
  pages_->addWidget(impl_->bars_page);

  impl_->painted = new PaintedBarsView(this);
  impl_->painted->setObjectName("Graph3DPainted");
  pages_->addWidget(impl_->painted);

  pages_->setCurrentWidget(impl_->chart_view);
}

GraphControl::~GraphControl() = default;

bool GraphControl::OpenGLAvailable() {
  static const bool available = [] {
    if (!QGuiApplication::instance()) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    const QSurfaceFormat format = context.format();
    context.doneCurrent();
    // The bars need OpenGL 2.1 or OpenGL ES 2.
    return format.renderableType() == QSurfaceFormat::OpenGLES
               ? format.majorVersion() >= 2
               : (format.majorVersion() > 2 || (format.majorVersion() == 2 && format.minorVersion() >= 1));
  }();
  return available;
}

bool GraphControl::UsesOpenGLBars() const {
  return renderer_ == ThreeDRenderer::kAuto && OpenGLAvailable();
}

void GraphControl::SelectSeries(int series) { series_ = series; }

void GraphControl::SetPointCount(int count) {
  pending_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void GraphControl::SetTitle(const std::string& title) { title_ = ToQString(title); }

void GraphControl::SetAdvancing(int on) { advancing_ = on != 0; }

void GraphControl::SelectPoint(int point) { current_point_ = point; }

void GraphControl::SetPrintColorMode(int mode) { print_color_mode_ = mode == 1 ? 1 : 0; }

void GraphControl::WriteYearLabel(int year) {
  if (series_ == 1 && current_point_ >= 1 && current_point_ <= PointCount()) {
    pending_[static_cast<std::size_t>(current_point_ - 1)].year = year;
  }
  if (advancing_) ++current_point_;
}

void GraphControl::WriteValue(Currency value) {
  if (series_ == 1 && current_point_ >= 1 && current_point_ <= PointCount()) {
    pending_[static_cast<std::size_t>(current_point_ - 1)].value = value;
  }
  if (advancing_) ++current_point_;
}

void GraphControl::SetKind(int kind) {
  if (kind == kKind2D || kind == kKind3D) kind_ = kind;
}

void GraphControl::RequestDraw(int request) {
  if (request == kDrawNewData) {
    drawn_.clear();
    for (const auto& p : pending_) drawn_.push_back({p.year, p.value});
    drawn_title_ = title_;
    impl_->scale = ScaleFor(drawn_);
    impl_->bars_need_data = true;

    QChart* chart = impl_->chart;
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
      chart->removeAxis(axis);
      delete axis;
    }
    chart->setTitle(drawn_title_);
    auto* series = new QBarSeries;
    series->setBarWidth(0.7);
    impl_->bar_set = new QBarSet(QString());
    for (const auto& p : drawn_) impl_->bar_set->append(p.value.ToDouble());
    series->append(impl_->bar_set);
    chart->addSeries(series);

    impl_->year_axis_2d = new QBarCategoryAxis;
    impl_->year_axis_2d->append(YearLabels(drawn_));
    impl_->year_axis_2d->setTitleText("Year");
    impl_->year_axis_2d->setTitleFont(SansFont(8.25, true));
    impl_->year_axis_2d->setLabelsFont(SansFont(drawn_.size() > 30 ? 7.5 : 8.25, false));
    impl_->year_axis_2d->setGridLineVisible(false);
    impl_->year_axis_2d->setTruncateLabels(false);
    chart->addAxis(impl_->year_axis_2d, Qt::AlignBottom);
    series->attachAxis(impl_->year_axis_2d);

    impl_->value_axis_2d = new QCategoryAxis;
    const auto& scale = impl_->scale;
    impl_->value_axis_2d->setRange(scale.low, scale.high);
    impl_->value_axis_2d->setStartValue(scale.low - scale.step / 1000);
    impl_->value_axis_2d->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    impl_->value_axis_2d->setLabelsFont(SansFont(8.25, false));
    impl_->value_axis_2d->setTruncateLabels(false);
    const auto label = impl_->ValueLabel(currency_symbol_, symbols_);
    for (double tick : graphs::AxisTicks(scale)) impl_->value_axis_2d->append(label(tick), tick);
    chart->addAxis(impl_->value_axis_2d, Qt::AlignLeft);
    series->attachAxis(impl_->value_axis_2d);
    impl_->Style2D(true);
  } else if (request != kDrawKindOnly) {
    return;
  }
  if (kind_ == kKind3D) {
    Show3D();
  } else {
    Show2D();
  }
  drawn_kind_ = kind_;
}

void GraphControl::Show2D() { pages_->setCurrentWidget(impl_->chart_view); }

void GraphControl::Show3D() {
  Impl& d = *impl_;
  if (!UsesOpenGLBars()) {
    if (d.bars_need_data) {
      d.painted->SetData({drawn_title_, drawn_, d.scale, d.ValueLabel(currency_symbol_, symbols_)});
      d.bars_need_data = false;
    }
    pages_->setCurrentWidget(d.painted);
    return;
  }
  if (!d.bars) {
    d.bars = new RaisedBars;
    d.bars->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    d.bars->setSelectionMode(QAbstract3DGraph::SelectionNone);
    d.bars->setReflection(false);
    Q3DTheme* theme = d.bars->activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setColorStyle(Q3DTheme::ColorStyleUniform);
    theme->setWindowColor(Qt::white);
    theme->setLabelBackgroundEnabled(false);
    theme->setLabelBorderEnabled(false);
    theme->setLabelTextColor(Qt::black);
    // Label textures are sized from the point size, so the font needs one (not pixels).
    QFont label_font = SansFont(9.75, false);
    label_font.setPointSizeF(11);
    theme->setFont(label_font);
    theme->setLightStrength(4.0f);
    theme->setAmbientLightStrength(0.35f);
    d.bars->columnAxis()->setTitleVisible(false);
    // Labels turn towards the camera instead of lying flat in the floor and walls.
    d.bars->valueAxis()->setLabelAutoRotation(90.0f);
    d.bars->rowAxis()->setTitleVisible(false);
    d.bars_series = new QBar3DSeries;
    d.bars_series->setMesh(QAbstract3DSeries::MeshBar);
    d.bars->addSeries(d.bars_series);
    // A view from the front, a little from the right and above: every bar and its height
    // against the value axis read at once.
    d.bars->scene()->activeCamera()->setCameraPosition(-8.0f, 16.0f, 126.0f);
    d.Style3D(true);
    // Sized before it is embedded: the renderer keeps the viewport of its first size.
    d.bars->resize(d.bars_page->width(),
                   std::max(1, d.bars_page->height() - d.bars_title->sizeHint().height() - 4));
    d.bars_container = QWidget::createWindowContainer(d.bars, d.bars_page);
    d.bars_container->setFocusPolicy(Qt::NoFocus);
    static_cast<QVBoxLayout*>(d.bars_page->layout())->addWidget(d.bars_container, 1);
  }
  if (d.bars_need_data) {
    d.bars_title->setText(drawn_title_);
    auto* row = new QBarDataRow;
    for (const auto& p : drawn_) row->append(QBarDataItem(static_cast<float>(p.value.ToDouble())));
    auto* array = new QBarDataArray;
    array->append(row);
    d.bars_series->dataProxy()->resetArray(array, QStringList{QString()},
                                           QStringList(static_cast<int>(drawn_.size()), QString()));
    // A short result keeps slim bars with room between them instead of a few deep blocks
    // that reach out of the window.
    const bool few = drawn_.size() < 10;
    d.bars->setBarThickness(few ? 2.0f : 1.0f);
    d.bars->setBarSpacing(few ? QSizeF(1.2, 0.35) : QSizeF(0.35, 0.35));
    QValue3DAxis* value_axis = d.bars->valueAxis();
    value_axis->setFormatter(new AmountAxisFormatter(currency_symbol_, symbols_, d.scale.decimals));
    value_axis->setRange(static_cast<float>(d.scale.low), static_cast<float>(d.scale.high));
    value_axis->setSegmentCount(std::max(
        1, static_cast<int>(std::lround((d.scale.high - d.scale.low) / d.scale.step))));
    value_axis->setSubSegmentCount(1);
    // The category labels of the bars lie flat in the floor, where they cannot be read
    // from the camera's height; the years are written as labels facing the camera instead,
    // below the front edge of the floor (every second one when they would touch).
    d.bars->removeCustomItems();
    const int count = static_cast<int>(drawn_.size());
    const int every = count > 20 ? 2 : 1;
    for (int i = 0; i < count; i += every) {
      d.bars->addCustomItem(FacingLabel(QString::number(drawn_[i].year),
                                        QVector3D(-1.0f + (2.0f * i + 1) / count, -1.08f, -1.0f)));
    }
    d.bars->addCustomItem(FacingLabel(QStringLiteral("Year"), QVector3D(0.0f, -1.25f, -1.0f)));
    d.bars_need_data = false;
  }
  pages_->setCurrentWidget(d.bars_page);
  // On Wayland the bars' window, a sub-surface of the frame, stays blank after its very first
  // showing until some input makes it draw again; shown a second time it draws at once. So
  // it is shown again a moment after the first time.
  if (!d.bars_shown_once && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    QTimer::singleShot(100, this, [this] {
      if (!impl_->bars_container || !impl_->bars_container->isVisible()) return;
      impl_->bars_container->hide();
      impl_->bars_container->show();
    });
  }
  d.bars_shown_once = true;
}

QImage GraphControl::PrintImage(qreal scale) {
  const bool colour = print_color_mode_ == 1;
  Impl& d = *impl_;
  const qreal ratio = std::max<qreal>(scale, 1.0);
  // An image of this widget's size in logical pixels, `ratio` times as fine.
  const auto blank = [&] {
    QImage image(size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
  };
  QImage image;
  last_print_from_opengl_ = false;
  if (drawn_kind_ == kKind3D && UsesOpenGLBars() && d.bars) {
    d.Style3D(colour);
    // Rendered as tall as the stretched graph area, its top part is what the window shows.
    const QSize shown = d.bars_container->size() * ratio;
    QImage bars = d.bars->renderToImage(
        0, QSize(shown.width(), static_cast<int>(shown.height() * kBarsViewportStretch)));
    d.Style3D(true);
    d.bars->RefreshViewport();
    if (!bars.isNull()) {
      last_print_from_opengl_ = true;
      bars = bars.copy(QRect(QPoint(0, 0), shown));
      bars.setDevicePixelRatio(ratio);
      image = blank();
      QPainter painter(&image);
      d.bars_title->render(&painter, d.bars_title->mapTo(this, QPoint(0, 0)));
      painter.drawImage(d.bars_container->mapTo(this, QPoint(0, 0)), bars);
    }
  }
  if (image.isNull() && drawn_kind_ == kKind3D) {
    image = blank();
    QPainter painter(&image);
    PaintBars3D(painter, rect(),
                {drawn_title_, drawn_, d.scale, d.ValueLabel(currency_symbol_, symbols_)}, colour);
  }
  if (image.isNull()) {
    d.Style2D(colour);
    image = blank();
    // QWidget::render: the view as shown, frame and all (QGraphicsView hides it by name).
    static_cast<QWidget*>(d.chart_view)->render(&image);
    d.Style2D(true);
  }
  if (!colour) image = image.convertToFormat(QImage::Format_Grayscale8);
  return image;
}

}  // namespace plenvora::ui
