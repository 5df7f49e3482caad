#pragma once
// The Graph page's chart: one curve per player of the batch over the turns, the history chosen in the
// page's drop-down list on the value axis. It shows what the model's chart holds, and draws itself as a
// picture for "Save chart as PNG/SVG".

#include <QByteArray>
#include <QChartView>
#include <QString>
#include <cstdint>
#include <vector>

class QLineSeries;
class QValueAxis;

namespace vsl {

class WindowModel;

class HistoryChart : public QChartView {
  Q_OBJECT
 public:
  // The chart of `model`'s series (their names and colours), its labels and titles in `font`.
  HistoryChart(const WindowModel& model, const QFont& font, QWidget* parent = nullptr);
  // The model's points, its value range and the history its drop-down item names; nothing changes
  // while the model's chart is the one shown.
  void Show(const WindowModel& model);
  // Curve animations on or off (off for pictures).
  void SetAnimated(bool animated);
  // The chart as a "png" or "svg" picture at its size on screen (or at the window's design size while
  // its page was never shown), titled `title` over the plot where that is not empty, with `mark` in red
  // in its corner where that is not empty.
  QByteArray Picture(const QString& format, const QString& title, const QString& mark);

 private:
  QValueAxis* turnAxis_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  std::vector<QLineSeries*> series_;
  uint64_t revision_ = ~uint64_t{0};  // of the model's chart shown
};

}  // namespace vsl
