#include "views/windows/OddsTable.h"

#include <QCoreApplication>
#include <algorithm>

#include "framework/gui/QtText.h"

double OddsColumn::Chance(int32_t total, OddsShow show) const
{
    const auto& outcomes = odds->outcomes;
    const auto it =
        std::lower_bound(outcomes.begin(), outcomes.end(), total, [](const auto& o, int32_t t) { return o.first < t; });
    const size_t i = static_cast<size_t>(it - outcomes.begin());
    const bool rolled = it != outcomes.end() && it->first == total;
    switch (show) {
    case OddsShow::Exactly:
        return rolled ? it->second : 0.0;
    case OddsShow::AtLeast:
        return i < outcomes.size() ? (*atLeast)[i] : 0.0;
    case OddsShow::AtMost:
        break;
    }
    const size_t through = rolled ? i + 1 : i;
    return through > 0 ? (*atMost)[through - 1] : 0.0;
}

bool OddsColumn::Shows(int32_t total, OddsShow show) const
{
    return Known() && total >= low && total <= high && (show != OddsShow::Exactly || Chance(total, show) > 0);
}

QString OddsColumn::Text(int32_t total, OddsShow show) const
{
    const double p = Chance(total, show);
    if (odds->estimated && show == OddsShow::Exactly)
        return QCoreApplication::translate("OddsTableModel", "%1 ± %2")
            .arg(OddsTableModel::Percent(p), OddsTableModel::Percent(odds->Margin(p)));
    return OddsTableModel::Percent(p);
}

QString OddsTableModel::Percent(double p) { return PercentText(FormatPercent(p)); }

QString OddsTableModel::PercentText(std::string written)
{
    // The number, then the sign as the language writes it ("12,5 %" in German).
    written.pop_back();
    return QCoreApplication::translate("OddsTableModel", "%1%", "a percentage").arg(LocalNumber(written));
}

void OddsTableModel::Set(std::vector<OddsColumn> columns, OddsShow show)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_show = show;
    m_shown = {};
    m_totals.clear();
    if (m_columns.size() == 1 && m_columns[0].Known())
        m_shown = m_columns[0].odds->ShownOutcomes();
    if (Several()) {
        for (OddsColumn& column : m_columns) {
            if (!column.Known())
                continue;
            const Odds::Shown shown = column.odds->ShownOutcomes();
            for (size_t i = shown.first; i <= shown.last; ++i)
                m_totals.push_back(column.odds->outcomes[i].first);
            column.low = column.odds->outcomes[shown.first].first;
            column.high = column.odds->outcomes[shown.last].first;
        }
        std::sort(m_totals.begin(), m_totals.end());
        m_totals.erase(std::unique(m_totals.begin(), m_totals.end()), m_totals.end());
    }
    endResetModel();
}

int OddsTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || m_columns.empty())
        return 0;
    if (Several())
        return static_cast<int>(m_totals.size());
    return m_columns[0].Known() ? static_cast<int>(m_shown.last - m_shown.first + 1) : 0;
}

int OddsTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return Several() ? 1 + static_cast<int>(m_columns.size()) : 4;
}

QVariant OddsTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    return Text(index.row(), index.column());
}

QVariant OddsTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Heading(section);
}

QString OddsTableModel::Heading(int column) const
{
    if (column == 0)
        return QCoreApplication::translate("OddsTableModel", "Total");
    if (Several())
        return m_columns[static_cast<size_t>(column - 1)].name;
    const char* names[] = {QT_TRANSLATE_NOOP("OddsTableModel", "Probability"),
                           QT_TRANSLATE_NOOP("OddsTableModel", "At least"),
                           QT_TRANSLATE_NOOP("OddsTableModel", "At most")};
    return QCoreApplication::translate("OddsTableModel", names[column - 1]);
}

QString OddsTableModel::Text(int row, int column) const
{
    if (Several()) {
        const int32_t total = m_totals[static_cast<size_t>(row)];
        if (column == 0)
            return QString::number(total);
        // Blank where a set has nothing to say: a total it cannot roll, or
        // one of the far tails its note says are left out.
        const OddsColumn& set = m_columns[static_cast<size_t>(column - 1)];
        return set.Shows(total, m_show) ? set.Text(total, m_show) : QString();
    }
    const OddsColumn& set = m_columns[0];
    const int32_t total = set.odds->outcomes[m_shown.first + static_cast<size_t>(row)].first;
    if (column == 0)
        return QString::number(total);
    return set.Text(total, static_cast<OddsShow>(column - 1));
}

std::optional<int> OddsTableModel::RowOf(int32_t total) const
{
    if (rowCount() == 0)
        return std::nullopt;
    if (Several()) {
        const auto it = std::lower_bound(m_totals.begin(), m_totals.end(), total);
        if (it == m_totals.end() || *it != total)
            return std::nullopt;
        return static_cast<int>(it - m_totals.begin());
    }
    const auto& outcomes = m_columns[0].odds->outcomes;
    for (size_t i = m_shown.first; i <= m_shown.last; ++i)
        if (outcomes[i].first == total)
            return static_cast<int>(i - m_shown.first);
    return std::nullopt;
}

QString OddsTableModel::AsText() const
{
    QStringList line;
    for (int column = 0; column < columnCount(); ++column)
        line << Heading(column);
    QString text = line.join('\t') + "\n";
    for (int row = 0; row < rowCount(); ++row) {
        line.clear();
        for (int column = 0; column < columnCount(); ++column)
            line << Text(row, column);
        text += line.join('\t') + "\n";
    }
    return text;
}
