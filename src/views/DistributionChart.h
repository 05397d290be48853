#pragma once

#include <QtCharts/QChartView>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QAreaSeries;
class QLineSeries;
class QValueAxis;

// A chart of probabilities by total, for the Odds window and for Test Roll's
// details: bars (one per total, or a filled outline when there are too many
// totals to draw one by one), an optional curve over them, and axes with
// readable ticks. Hovering the bars asks for a tip about the nearest total.
class DistributionChart : public QChartView {
    Q_OBJECT
public:
    using Points = std::vector<std::pair<int32_t, double>>;

    explicit DistributionChart(QWidget* parent = nullptr);

    // Bars of `points` (ascending totals), probabilities as fractions.
    void SetBars(const Points& points, const QString& name);
    // A curve drawn over the bars (the exact odds over sampled ones).
    void SetCurve(const Points& points, const QString& name);
    void Clear();

    // The text shown when the pointer rests near a total; empty shows none.
    void SetTipText(std::function<QString(int32_t total)> tip) { m_tip = std::move(tip); }

    // The total nearest to a point of the widget, when there are bars.
    std::optional<int32_t> TotalAt(QPoint position) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void FitAxes();

    QValueAxis* m_x;
    QValueAxis* m_y;
    QAreaSeries* m_bars = nullptr;
    QLineSeries* m_curve = nullptr;
    Points m_points;
    Points m_curvePoints;
    std::function<QString(int32_t)> m_tip;
};
