#include "window/column_strip.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <vector>

namespace vsl {

ColumnStrip::ColumnStrip(QTableView* grid, int height, QWidget* parent) : QWidget(parent), grid_(grid) {
  setFixedHeight(height);
  connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, &ColumnStrip::Relayout);
  connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ColumnStrip::Relayout);
  grid->installEventFilter(this);
}

void ColumnStrip::Span(QWidget* w, int first, int last, int y) {
  w->setParent(this);
  placements_.push_back({w, first, last, y, false});
  Relayout();
}

void ColumnStrip::Centre(QWidget* w, int col, int y) {
  w->setParent(this);
  placements_.push_back({w, col, col, y, true});
  Relayout();
}

void ColumnStrip::Relayout() {
  const QHeaderView* header = grid_->horizontalHeader();
  // Column x positions are relative to the grid's viewport; bring them into this band's coordinates.
  const int viewportX =
      grid_->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  const int visibleRight = viewportX + grid_->viewport()->width();
  std::vector<std::pair<const Placement*, QRect>> placed;
  for (const Placement& p : placements_) {
    if (!p.widget) continue;
    const int left = viewportX + header->sectionViewportPosition(p.first);
    const int right = viewportX + header->sectionViewportPosition(p.last) + header->sectionSize(p.last);
    QRect r(left, p.y, right - left, p.widget->height());
    if (p.centred) r = QRect(left + (right - left - p.widget->width()) / 2, p.y, p.widget->width(), r.height());
    placed.emplace_back(&p, r);
  }
  // A control whose column lies beyond the right edge (a narrow window) stands at that edge instead, at
  // the least width it reads in, and pushes the controls of its row on its left as far as needed: no
  // control is ever out of reach. Right to left, row by row.
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return a.second.y() != b.second.y() ? a.second.y() < b.second.y() : a.second.left() > b.second.left();
  });
  int limit = visibleRight;
  for (size_t i = 0; i < placed.size(); ++i) {
    auto& [p, r] = placed[i];
    if (i == 0 || placed[i - 1].second.y() != r.y()) limit = visibleRight;
    if (r.right() >= limit) {
      const int least = p->centred ? r.width() : std::min(r.width(), std::max(p->widget->minimumSizeHint().width(), 30));
      r = QRect(limit - least, r.y(), least, r.height());
    }
    limit = std::min(limit, r.left() - 2);
    p->widget->setGeometry(r);
    // A control whose column scrolled out of sight on the left hides with it.
    p->widget->setVisible(r.right() > viewportX);
  }
}

bool ColumnStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                           event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)) {
    Relayout();
  }
  return QWidget::eventFilter(watched, event);
}

void ColumnStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Relayout();
}

void ColumnStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Relayout();
}

}  // namespace vsl
