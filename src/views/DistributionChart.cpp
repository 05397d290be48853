/*
 * Draws probabilities by total as a filled area with an optional line over it, and finds the total
 * under the pointer. The two axes are made once in the constructor and outlive the series, which
 * are replaced with each new set of points and attached to the axes again. The points are kept in
 * full beside the series, so FitAxes and TotalAt work from exact totals even where the drawing is
 * thinned. Both setters end in FitAxes. Mouse moves go through TotalAt to the tip callback.
 */
#include "views/DistributionChart.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>

namespace {

// Past this many totals the bars are drawn as one outline, thinned to about
// this many points, so that a million totals still draw at once.
constexpr size_t kMaxBars = 400;
constexpr size_t kMaxOutlinePoints = 4000;

}  // namespace

DistributionChart::DistributionChart(QWidget* parent) : QChartView(parent)
{
    setObjectName("distributionChart");
    setRenderHint(QPainter::Antialiasing);
    // Without tracking, move events come only while a button is held, and hovering would show no
    // tips.
    setMouseTracking(true);
    setMinimumSize(360, 220);
    QChart* c = chart();
    c->legend()->setVisible(false);
    c->setMargins(QMargins(4, 4, 4, 4));
    m_x = new QValueAxis;
    m_x->setLabelFormat("%d");
    m_x->setTitleText(tr("Total"));
    m_y = new QValueAxis;
    m_y->setLabelFormat("%.1f%%");
    c->addAxis(m_x, Qt::AlignBottom);
    c->addAxis(m_y, Qt::AlignLeft);
}

// The chart deletes the series it removes here, so the pointers must be reset or the next SetBars
// or SetCurve would delete them again. The axes stay, with their last range, until new points are
// set.
void DistributionChart::Clear()
{
    chart()->removeAllSeries();
    m_bars = nullptr;
    m_curve = nullptr;
    m_points.clear();
    m_curvePoints.clear();
}

void DistributionChart::SetBars(const Points& points, const QString& name)
{
    // removeSeries hands the series back to the caller, which must then delete it.
    if (m_bars) {
        chart()->removeSeries(m_bars);
        delete m_bars;
        m_bars = nullptr;
    }
    m_points = points;
    auto* upper = new QLineSeries;
    if (points.size() <= kMaxBars) {
        // A bar for each total: its outline, 0.8 of a total wide.
        for (const auto& [total, p] : points) {
            const double percent = 100 * p;
            upper->append(total - 0.4, 0);
            upper->append(total - 0.4, percent);
            upper->append(total + 0.4, percent);
            upper->append(total + 0.4, 0);
        }
    } else {
        // Too many to draw one by one: the outline through every few totals'
        // highest probability.
        const size_t step = (points.size() + kMaxOutlinePoints - 1) / kMaxOutlinePoints;
        // Each stretch of totals is drawn at its first total with the stretch's highest value, so
        // a narrow peak is not lost. For 10,000 points the step is (10,000 + 3,999) / 4,000 = 3,
        // giving 3,334 points; up to 4,000 the step is 1.
        for (size_t i = 0; i < points.size(); i += step) {
            double highest = 0;
            for (size_t j = i; j < std::min(points.size(), i + step); ++j)
                highest = std::max(highest, points[j].second);
            upper->append(points[i].first, 100 * highest);
        }
    }
    // The area series does not own its upper line. Making it the line's parent lets both go in one
    // delete.
    m_bars = new QAreaSeries(upper);
    upper->setParent(m_bars);
    m_bars->setName(name);
    m_bars->setColor(palette().color(QPalette::Highlight));
    m_bars->setBorderColor(palette().color(QPalette::Highlight).darker(130));
    chart()->addSeries(m_bars);
    m_bars->attachAxis(m_x);
    m_bars->attachAxis(m_y);
    if (m_curve) {
        // The curve stays on top.
        chart()->removeSeries(m_curve);
        chart()->addSeries(m_curve);
        m_curve->attachAxis(m_x);
        m_curve->attachAxis(m_y);
    }
    FitAxes();
}

void DistributionChart::SetCurve(const Points& points, const QString& name)
{
    if (m_curve) {
        chart()->removeSeries(m_curve);
        delete m_curve;
    }
    m_curvePoints = points;
    m_curve = new QLineSeries;
    m_curve->setName(name);
    // Here thinning keeps every step-th point as it is, not the highest of each stretch.
    const size_t step = std::max<size_t>(1, (points.size() + kMaxOutlinePoints - 1) / kMaxOutlinePoints);
    for (size_t i = 0; i < points.size(); i += step)
        m_curve->append(points[i].first, 100 * points[i].second);
    QPen pen(QColor(0xcc, 0x00, 0x00));
    pen.setWidthF(2);
    m_curve->setPen(pen);
    chart()->addSeries(m_curve);
    m_curve->attachAxis(m_x);
    m_curve->attachAxis(m_y);
    FitAxes();
}

// Covers both sets of points, so the axes do not depend on which was set last. Totals 3 to 18 with
// a peak of 12.5% give 2.5 to 18.5 and 0 to 13.125, which applyNiceNumbers then widens to round
// ends. With no points the ranges start from -0.5 to 1.5 and 0 to 1.
void DistributionChart::FitAxes()
{
    double low = 0, high = 1, top = 0;
    bool any = false;
    for (const Points* points : {&m_points, &m_curvePoints}) {
        if (points->empty())
            continue;
        low = any ? std::min(low, double(points->front().first)) : points->front().first;
        high = any ? std::max(high, double(points->back().first)) : points->back().first;
        any = true;
        for (const auto& point : *points)
            top = std::max(top, 100 * point.second);
    }
    m_x->setRange(low - 0.5, high + 0.5);
    m_y->setRange(0, top > 0 ? top * 1.05 : 1);
    // Ticks at round numbers: about nine along the totals, five up the side.
    m_x->setTickCount(9);
    m_y->setTickCount(5);
    m_x->applyNiceNumbers();
    m_y->applyNiceNumbers();
}

std::optional<int32_t> DistributionChart::TotalAt(QPoint position) const
{
    if (m_points.empty())
        return std::nullopt;
    const QPointF value = chart()->mapToValue(mapToScene(position));
    if (!chart()->plotArea().contains(mapToScene(position)))
        return std::nullopt;
    // The first total at or above the pointer, which needs the points in ascending order. Past the
    // last total, the last one is taken. With totals 3 and 4 and the pointer at 3.3, this finds 4,
    // and the comparison below steps back to 3; at exactly 3.5 it stays at 4.
    auto it = std::lower_bound(m_points.begin(), m_points.end(), value.x(),
                               [](const auto& point, double x) { return point.first < x; });
    if (it == m_points.end())
        --it;
    if (it != m_points.begin() && std::abs(std::prev(it)->first - value.x()) < std::abs(it->first - value.x()))
        --it;
    return it->first;
}

void DistributionChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const auto total = TotalAt(event->position().toPoint());
    const QString tip = total && m_tip ? m_tip(*total) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}
