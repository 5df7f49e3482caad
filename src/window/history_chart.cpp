/*
 * Builds a line chart with a fixed number of curves from the window model's chart, and renders it
 * as PNG or SVG bytes. The constructor creates both value axes and one QLineSeries per model
 * series, once. Show then replaces each series' points, name and legend visibility and resets both
 * axis ranges, but skips all of it while the model chart's revision equals the last one shown.
 * Picture sets a title for the moment, renders the view into a buffer, draws an optional mark over
 * it, and puts the previous title back.
 */
#include "window/history_chart.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QValueAxis>
#include <algorithm>

#include "app/game_text.h"
#include "app/window_model.h"
#include "window/cp1251.h"
#include "window/form.h"

namespace vsl {
namespace {

// An empty or inverted range is widened to one unit so the axis always spans something: min 5 and
// max 5 become 5 to 6. Ticks are anchored at zero and spaced by TickStep over the span, with 8 as
// its second argument.
void SetAxisRange(QValueAxis* axis, double min, double max) {
  if (max <= min) max = min + 1;
  axis->setRange(min, max);
  axis->setTickAnchor(0);
  axis->setTickInterval(TickStep(max - min, 8));
}

// Integer labels with dynamic ticks, so the anchor and interval that SetAxisRange sets decide
// where the labels fall.
QValueAxis* MakeAxis(const char* name, const QString& title, const QFont& font, QChart* chart) {
  auto* axis = new QValueAxis(chart);
  axis->setObjectName(name);
  axis->setLabelFormat("%i");
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTitleText(title);
  axis->setLabelsFont(font);
  axis->setTitleFont(font);
  return axis;
}

}  // namespace

HistoryChart::HistoryChart(const WindowModel& model, const QFont& font, QWidget* parent)
    : QChartView(new QChart, parent) {
  QChart* chart = this->chart();
  chart->setObjectName("HistoryChartModel");
  chart->setTitle(QString());
  chart->setBackgroundRoundness(0);
  chart->setMargins(QMargins(4, 4, 4, 4));
  // The back wall is transparent: the plot stands on the panel colour, where the light curve
  // colours (white, yellow) stay visible.
  chart->setBackgroundBrush(QColor(0xD4, 0xD0, 0xC8));
  chart->setPlotAreaBackgroundVisible(false);
  chart->legend()->setAlignment(Qt::AlignRight);
  // Twenty entries fit beside the plot at the window's design height.
  QFont legendFont = font;
  legendFont.setPointSize(7);
  chart->legend()->setFont(legendFont);
  chart->legend()->setShowToolTips(true);
  turnAxis_ = MakeAxis("TurnAxis", tr("Turn"), font, chart);
  valueAxis_ = MakeAxis("ValueAxis", kGraphSelectItems[0], font, chart);
  chart->addAxis(turnAxis_, Qt::AlignBottom);
  chart->addAxis(valueAxis_, Qt::AlignLeft);
  // Series are created in the model's order and kept in series_, so Show can reach the curve of
  // model series k as series_[k]; Show relies on series_ holding kSeriesCount entries.
  for (int k = 0; k < ChartModel::kSeriesCount; ++k) {
    const ChartSeries& data = model.Chart().Series(k);
    auto* series = new QLineSeries(chart);
    series->setObjectName(QString("Series%1").arg(k + 1));
    series->setName(FromCp1251(data.Title));
    QPen pen(QColor::fromRgb(data.Colour));
    pen.setWidth(2);
    series->setPen(pen);
    series->setPointsVisible(false);
    series->setPointLabelsVisible(false);
    chart->addSeries(series);
    series->attachAxis(turnAxis_);
    series->attachAxis(valueAxis_);
    series_.push_back(series);
  }
  setObjectName("HistoryChart");
  setRenderHint(QPainter::Antialiasing);
  setRubberBand(QChartView::RectangleRubberBand);
  setToolTip(tr("Drag a rectangle to zoom in; right-click to zoom out"));
  SetAnimated(true);
}

void HistoryChart::SetAnimated(bool animated) {
  // The curves animate; the axes do not: Qt Charts' axis animation crashes when the range changes
  // again while it runs, as it does on every load, sort and selector change.
  chart()->setAnimationOptions(animated ? QChart::SeriesAnimations : QChart::NoAnimation);
}

void HistoryChart::Show(const WindowModel& model) {
  const ChartModel& data = model.Chart();
  // revision_ starts at all ones, so the first Show draws unless the model's revision happens to
  // equal that value.
  if (data.Revision() == revision_) return;
  revision_ = data.Revision();
  QLegend* legend = chart()->legend();
  double minX = 0, maxX = 0;
  bool anyPoint = false;
  for (int k = 0; k < ChartModel::kSeriesCount; ++k) {
    const ChartSeries& curve = data.Series(k);
    QLineSeries* series = series_[static_cast<size_t>(k)];
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.Points.size()));
    for (const ChartPoint& p : curve.Points) {
      points.append(QPointF(p.X, p.Y));
      // The first point of any curve seeds both bounds and later points widen them, over all
      // series together, so the turn axis spans every curve.
      minX = anyPoint ? std::min(minX, p.X) : p.X;
      maxX = anyPoint ? std::max(maxX, p.X) : p.X;
      anyPoint = true;
    }
    series->replace(points);
    series->setName(FromCp1251(StripGameMarkup(curve.Title)));
    // Only the legend entry is hidden when InLegend is false; the curve itself is still drawn.
    for (QLegendMarker* marker : legend->markers(series)) marker->setVisible(curve.InLegend);
  }
  // The turn axis follows the points; the value axis takes the range the model set.
  if (anyPoint)
    SetAxisRange(turnAxis_, minX, maxX);
  else
    SetAxisRange(turnAxis_, 0, 1);
  SetAxisRange(valueAxis_, data.AxisMin(), data.AxisMax());
  const int32_t item = model.Edits().GraphSelect;
  // A GraphSelect outside the list, such as -1, leaves the value axis without a title.
  valueAxis_->setTitleText(
      item >= 0 && item < static_cast<int32_t>(kGraphSelectItems.size())
          ? QCoreApplication::translate("History", kGraphSelectItems[static_cast<size_t>(item)])
          : QString());
  // Any rubber-band zoom is dropped so that the new data shows at the ranges just set.
  chart()->zoomReset();
}

QByteArray HistoryChart::Picture(const QString& format, const QString& title, const QString& mark) {
  QSize size = this->size();
  // A hidden view, or one narrower than 200 pixels, is drawn at 1000 by 480 instead.
  if (!isVisible() || size.width() < 200) size = QSize(1000, 480);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The mark is drawn after the chart, in dark red at the top left, so it lies over the rendered
  // plot.
  const auto drawMark = [&mark](QPainter& painter) {
    if (mark.isEmpty()) return;
    painter.setPen(QColor(0x9C, 0x00, 0x06));
    painter.drawText(QRectF(8, 4, 4000, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, mark);
  };
  // The title stands over the plot only while the picture is drawn.
  const QString shownTitle = chart()->title();
  if (!title.isEmpty()) chart()->setTitle(title);
  if (format == "svg") {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title.isEmpty() ? QString(kApplicationTitle) : title);
    QPainter painter(&svg);
    render(&painter, QRectF(QPointF(0, 0), size), QRect());
    drawMark(painter);
  } else {
    QPixmap picture(size);
    // Filling with white first gives the PNG an opaque background under the chart.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    render(&painter, QRectF(QPointF(0, 0), size), QRect());
    drawMark(painter);
    painter.end();
    picture.save(&buffer, "PNG");
  }
  // Restoring the saved title leaves the chart on screen as it was before the picture.
  chart()->setTitle(shownTitle);
  return bytes;
}

}  // namespace vsl
