#include "views/windows/DistributionChart.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Past this many totals, neighbouring totals share a bar: each bar (and each
// point of the curve) is the mean probability of the totals it covers, so
// that bars and curve stay on one scale however many totals there are.
constexpr int64_t kMostBars = 200;

// 1, 2 or 5 times a power of ten, the least of them at or above `raw`.
double NiceStep(double raw)
{
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-12))
            return m * power;
    return 10 * power;
}

struct Bin {
    int64_t first;
    double mean;
};

// `points` gathered into bins of `width` totals starting at `low`. A
// running chance (at least, at most) is not a mean of its totals, of which
// a set may lack some, but its value at the bin's far end: the highest.
std::vector<Bin> Binned(const DistributionChart::Points& points, int64_t low, int64_t width, bool cumulative)
{
    std::vector<Bin> bins;
    for (const auto& [total, p] : points) {
        const int64_t first = low + (int64_t{total} - low) / width * width;
        if (bins.empty() || bins.back().first != first)
            bins.push_back({first, 0.0});
        bins.back().mean =
            cumulative ? std::max(bins.back().mean, p) : bins.back().mean + p / static_cast<double>(width);
    }
    return bins;
}

// `bins` with a bin of 0 wherever one is missing between the first and the last.
std::vector<Bin> WithEmptyBins(const std::vector<Bin>& bins, int64_t width)
{
    std::vector<Bin> all;
    for (const Bin& bin : bins) {
        while (!all.empty() && all.back().first + width < bin.first)
            all.push_back({all.back().first + width, 0.0});
        all.push_back(bin);
    }
    return all;
}

}  // namespace

// Colours told apart by most eyes, those of colour-blind users among them
// (Okabe and Ito's).
QColor DistributionChart::LineColour(size_t index)
{
    static const QRgb colours[] = {0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7, 0xE69F00, 0x56B4E9, 0x000000, 0xF0E442};
    return QColor(colours[index % std::size(colours)]);
}

// Five dash patterns, then the first three again with their points marked.
Qt::PenStyle DistributionChart::LineStyle(size_t index)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    return styles[index % std::size(styles)];
}

bool DistributionChart::LineMarked(size_t index) { return index % (2 * 5) >= 5; }

DistributionChart::DistributionChart(QWidget* parent) : QChartView(parent)
{
    setObjectName("distributionChart");
    setRenderHint(QPainter::Antialiasing);
    setMouseTracking(true);
    // Not a stop of the Tab key: it takes no keys and would show no focus.
    // The table beside it holds its numbers.
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(360, 220);
    QChart* c = chart();
    c->setLocalizeNumbers(true);  // in the user's way of writing numbers ("12,5%" in German)
    c->legend()->setVisible(false);
    c->legend()->setAlignment(Qt::AlignTop);
    c->setMargins(QMargins(4, 4, 4, 4));
    m_x = new QValueAxis;
    m_x->setLabelFormat("%.0f");  // localized labels take no "%d"
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTitleText(tr("Total"));
    m_y = new QValueAxis;
    m_y->setTickType(QValueAxis::TicksDynamic);
    // The percent sign goes in the title: Qt Charts writes a "%%" in a label
    // format as it stands where it localizes the numbers, in some locales.
    m_y->setTitleText(tr("%"));
    c->addAxis(m_x, Qt::AlignBottom);
    c->addAxis(m_y, Qt::AlignLeft);
}

void DistributionChart::Clear()
{
    chart()->removeAllSeries();
    m_bars = nullptr;
    m_curve = nullptr;
    m_markerLine = nullptr;
    m_lineSeries.clear();
    m_points.clear();
    m_curvePoints.clear();
    m_lines.clear();
    chart()->legend()->setVisible(false);
}

// A title reads markup: names are shown as they were typed.
void DistributionChart::SetTitle(const QString& title)
{
    m_title = title;
    chart()->setTitle(title.toHtmlEscaped());
}

void DistributionChart::SetMarker(std::optional<int32_t> total, const QString& name)
{
    m_marker = total;
    m_markerName = name;
    Draw();
}

void DistributionChart::SetBars(const Points& points, const QString& name, bool cumulative)
{
    m_points = points;
    m_barsName = name;
    m_cumulative = cumulative;
    Draw();
}

void DistributionChart::SetCurve(const Points& points, const QString& name)
{
    m_curvePoints = points;
    m_curveName = name;
    Draw();
}

void DistributionChart::SetLines(std::vector<Line> lines, bool cumulative)
{
    m_lines = std::move(lines);
    m_cumulative = cumulative;
    Draw();
}

int64_t DistributionChart::BinWidth() const
{
    int64_t low = 0, high = 0;
    if (!Span(low, high))
        return 1;
    return std::max<int64_t>(1, (high - low + kMostBars) / kMostBars);
}

bool DistributionChart::Span(int64_t& low, int64_t& high) const
{
    bool any = false;
    std::vector<const Points*> all = {&m_points, &m_curvePoints};
    for (const Line& line : m_lines)
        all.push_back(&line.points);
    for (const Points* points : all) {
        if (points->empty())
            continue;
        low = any ? std::min<int64_t>(low, points->front().first) : points->front().first;
        high = any ? std::max<int64_t>(high, points->back().first) : points->back().first;
        any = true;
    }
    return any;
}

void DistributionChart::Draw()
{
    chart()->removeAllSeries();
    m_bars = nullptr;
    m_curve = nullptr;
    m_markerLine = nullptr;
    m_lineSeries.clear();
    int64_t low = 0, high = 0;
    if (!Span(low, high))
        return;
    const int64_t width = BinWidth();
    m_top = 0;
    if (!m_points.empty())
        DrawBars(low, width);
    if (!m_curvePoints.empty())
        DrawCurve(low, width);
    for (const Line& line : m_lines)
        DrawLine(line, low, width);
    if (m_marker)
        DrawMarker();
    // A legend says which is which when there are two things to tell apart.
    chart()->legend()->setVisible((m_bars && m_curve) || m_markerLine || !m_lineSeries.empty());
    FitAxes();
}

void DistributionChart::AddSeries(QAbstractSeries* series)
{
    chart()->addSeries(series);
    series->attachAxis(m_x);
    series->attachAxis(m_y);
}

void DistributionChart::DrawBars(int64_t low, int64_t width)
{
    auto* upper = new QLineSeries;
    // Each bar is 0.8 of its totals wide, so that neighbours stay apart.
    const double half = width == 1 ? 0.4 : 0.5 * static_cast<double>(width);
    for (const Bin& bin : Binned(m_points, low, width, m_cumulative)) {
        const double centre = static_cast<double>(bin.first) + 0.5 * static_cast<double>(width - 1);
        const double percent = 100 * bin.mean;
        m_top = std::max(m_top, percent);
        upper->append(centre - half, 0);
        upper->append(centre - half, percent);
        upper->append(centre + half, percent);
        upper->append(centre + half, 0);
    }
    m_bars = new QAreaSeries(upper);
    upper->setParent(m_bars);
    m_bars->setName(m_barsName);
    m_bars->setColor(palette().color(QPalette::Highlight));
    m_bars->setBorderColor(palette().color(QPalette::Highlight).darker(130));
    AddSeries(m_bars);
}

void DistributionChart::DrawCurve(int64_t low, int64_t width)
{
    m_curve = new QLineSeries;
    m_curve->setName(m_curveName);
    // Totals the set cannot roll (d100's doubles, say) bring the curve to 0.
    for (const Bin& bin : WithEmptyBins(Binned(m_curvePoints, low, width, false), width)) {
        m_top = std::max(m_top, 100 * bin.mean);
        m_curve->append(static_cast<double>(bin.first) + 0.5 * static_cast<double>(width - 1), 100 * bin.mean);
    }
    QPen pen(QColor(0xcc, 0x00, 0x00));
    pen.setWidthF(2);
    m_curve->setPen(pen);
    AddSeries(m_curve);
}

void DistributionChart::DrawLine(const Line& line, int64_t low, int64_t width)
{
    auto* series = new QLineSeries;
    // A legend reads markup: a name is shown as it was typed.
    series->setName(line.name.toHtmlEscaped());
    const std::vector<Bin> bins = Binned(line.points, low, width, m_cumulative);
    // Exact odds leave out the totals a set cannot roll: those are 0
    // between its first and last, and at least and at most hold steady.
    for (const Bin& bin : m_cumulative ? bins : WithEmptyBins(bins, width)) {
        m_top = std::max(m_top, 100 * bin.mean);
        series->append(static_cast<double>(bin.first) + 0.5 * static_cast<double>(width - 1), 100 * bin.mean);
    }
    QPen pen(LineColour(line.colour));
    pen.setWidthF(2);
    pen.setStyle(LineStyle(line.colour));
    series->setPen(pen);
    series->setPointsVisible(LineMarked(line.colour));
    AddSeries(series);
    // The legend draws a piece of each line, dashes and all.
    for (QLegendMarker* marker : chart()->legend()->markers(series))
        marker->setShape(QLegend::MarkerShapeFromSeries);
    m_lineSeries.push_back(series);
}

void DistributionChart::DrawMarker()
{
    // Between the totals below the mark and those at or above it.
    const double x = static_cast<double>(*m_marker) - 0.5;
    m_markerLine = new QLineSeries;
    m_markerLine->setName(m_markerName);
    m_markerLine->append(x, 0);
    m_markerLine->append(x, m_cumulative ? 100 : m_top);
    QPen pen(palette().color(QPalette::WindowText));
    pen.setWidthF(1.5);
    pen.setStyle(Qt::DashLine);
    m_markerLine->setPen(pen);
    AddSeries(m_markerLine);
}

void DistributionChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    FitAxes();
}

void DistributionChart::SetTicks(QValueAxis* axis, double low, double high, double anchor, double step)
{
    // The axis makes an item for every tick at once: a range of a million
    // totals must never meet the step of a range of six, in either order.
    axis->setTickInterval(std::max(high - low, 1.0));
    axis->setRange(low, high);
    axis->setTickAnchor(anchor);
    axis->setTickInterval(step);
}

void DistributionChart::FitAxes()
{
    int64_t low = 0, high = 0;
    if (!Span(low, high)) {
        low = 0;
        high = 1;
    }
    const int64_t width = BinWidth();
    const double first = static_cast<double>(low) - 0.5 * static_cast<double>(width);
    const double last = static_cast<double>(high) + 0.5 * static_cast<double>(width);
    // As many round totals along the bottom as their labels have room for.
    const QFontMetrics metrics(m_x->labelsFont());
    const int label =
        std::max(metrics.horizontalAdvance(QString::number(low)), metrics.horizontalAdvance(QString::number(high))) +
        metrics.horizontalAdvance("00");
    const int room = std::max(2, std::min(9, static_cast<int>(chart()->plotArea().width()) / std::max(1, label)));
    const double xStep = std::max(1.0, NiceStep((last - first) / room));
    SetTicks(m_x, first, last, std::ceil(first / xStep) * xStep, xStep);

    // Probabilities: "at least" and "at most" end at 100%; each tick label
    // has the decimals its step needs, so no two read alike.
    double top = 100, yStep = 25;
    if (!m_cumulative) {
        const double highest = m_top > 0 ? m_top : 1;
        yStep = NiceStep(highest / 4);
        top = std::ceil(highest / yStep * (1 - 1e-12)) * yStep;
    }
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(yStep) + 1e-12)));
    m_y->setLabelFormat(QString("%.%1f").arg(decimals));
    SetTicks(m_y, 0, top, 0, yStep);
}

std::optional<int32_t> DistributionChart::TotalAt(QPoint position) const
{
    if (m_points.empty() && m_lines.empty())
        return std::nullopt;
    const QPointF value = chart()->mapToValue(mapToScene(position));
    if (!chart()->plotArea().contains(mapToScene(position)))
        return std::nullopt;
    // The nearest total of the bars, else of any line.
    std::optional<int32_t> nearest;
    const auto consider = [&](const Points& points) {
        auto it = std::lower_bound(points.begin(), points.end(), value.x(),
                                   [](const auto& point, double x) { return point.first < x; });
        for (auto candidate : {it, it == points.begin() ? it : std::prev(it)})
            if (candidate != points.end() &&
                (!nearest || std::abs(candidate->first - value.x()) < std::abs(*nearest - value.x())))
                nearest = candidate->first;
    };
    if (!m_points.empty())
        consider(m_points);
    else
        for (const Line& line : m_lines)
            consider(line.points);
    return nearest;
}

void DistributionChart::ShowTip(QPoint position, QPoint global)
{
    const auto total = TotalAt(position);
    const QString tip = total ? TipAt(*total) : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, tip, this);
}

void DistributionChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    ShowTip(event->position().toPoint(), event->globalPosition().toPoint());
}

bool DistributionChart::viewportEvent(QEvent* event)
{
    // Once the pointer rests, Qt asks for a tip: the chart's items have
    // none, and the graphics view would hide the one shown.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowTip(help->pos(), help->globalPos());
        return true;
    }
    return QChartView::viewportEvent(event);
}
