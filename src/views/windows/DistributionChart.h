#pragma once

#include <QtCharts/QChartView>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAbstractSeries;
class QAreaSeries;
class QLineSeries;
class QValueAxis;

// A chart of probabilities by total, for the Odds window and for Test Roll's
// details: bars, an optional curve over them (with a legend then), and axes
// with round, readable ticks. Where there are too many totals for a bar
// each, bars and curve alike show the mean of each few neighbouring totals.
// Hovering the bars asks for a tip about the nearest total.
class DistributionChart : public QChartView {
    Q_OBJECT
public:
    using Points = std::vector<std::pair<int32_t, double>>;

    explicit DistributionChart(QWidget* parent = nullptr);

    // Bars of `points` (ascending totals), probabilities as fractions;
    // `cumulative` ones (at least, at most) on a scale that ends at 100%.
    void SetBars(const Points& points, const QString& name, bool cumulative = false);
    // A curve drawn over the bars (the exact odds over sampled ones).
    void SetCurve(const Points& points, const QString& name);
    // Sets side by side: a line each, in colours told apart in the legend,
    // instead of bars. Up to kMostLines.
    struct Line {
        QString name;
        Points points;
        size_t colour = 0;  // the set's own, whichever others are shown
    };
    static constexpr size_t kMostLines = 8;
    // The colour of line `index`, the same wherever a set's line is drawn.
    static QColor LineColour(size_t index);
    // Its dashes, and whether its points are marked: lines differ in more
    // than colour, for eyes that cannot tell the colours apart.
    static Qt::PenStyle LineStyle(size_t index);
    static bool LineMarked(size_t index);
    void SetLines(std::vector<Line> lines, bool cumulative);
    const std::vector<QLineSeries*>& LineSeries() const { return m_lineSeries; }
    void Clear();
    // A dashed line between `total` - 1 and `total` (a total to reach, "DC 15"),
    // named in the legend; nothing removes it.
    void SetMarker(std::optional<int32_t> total, const QString& name);
    QLineSeries* Marker() const { return m_markerLine; }
    // A title above the chart, which a saved picture carries too.
    void SetTitle(const QString& title);
    const QString& Title() const { return m_title; }

    // The text shown when the pointer rests near a total; empty shows none.
    void SetTipText(std::function<QString(int32_t total)> tip) { m_tip = std::move(tip); }
    QString TipAt(int32_t total) const { return m_tip ? m_tip(total) : QString(); }

    // The total nearest to a point of the widget, when there are bars or lines.
    std::optional<int32_t> TotalAt(QPoint position) const;

    // How many totals each bar covers.
    int64_t BinWidth() const;
    QValueAxis* TotalAxis() const { return m_x; }
    QValueAxis* ProbabilityAxis() const { return m_y; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The parts Draw draws, each onto the chart's axes.
    void AddSeries(QAbstractSeries* series);
    void DrawBars(int64_t low, int64_t width);
    void DrawCurve(int64_t low, int64_t width);
    void DrawLine(const Line& line, int64_t low, int64_t width);
    void DrawMarker();
    // The tip about the total nearest to `position`, or none.
    void ShowTip(QPoint position, QPoint global);
    void Draw();
    void FitAxes();
    static void SetTicks(QValueAxis* axis, double low, double high, double anchor, double step);
    // The lowest and highest total of bars and curve; false when there are none.
    bool Span(int64_t& low, int64_t& high) const;

    QValueAxis* m_x;
    QValueAxis* m_y;
    QAreaSeries* m_bars = nullptr;
    QLineSeries* m_curve = nullptr;
    QLineSeries* m_markerLine = nullptr;
    std::optional<int32_t> m_marker;
    QString m_markerName;
    Points m_points;
    Points m_curvePoints;
    std::vector<Line> m_lines;
    std::vector<QLineSeries*> m_lineSeries;
    QString m_barsName;
    QString m_curveName;
    bool m_cumulative = false;
    double m_top = 0;  // the highest bar or point, in percent
    std::function<QString(int32_t)> m_tip;
    QString m_title;
};
