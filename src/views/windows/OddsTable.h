#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/odds/Odds.h"

// What the Odds window shows of each total: its probability, or that of at
// least it or at most it.
enum class OddsShow { Exactly = 0, AtLeast = 1, AtMost = 2 };

// One set's odds as the table reads them.
struct OddsColumn {
    QString name;
    const Odds* odds = nullptr;  // none while they are computed
    const std::vector<double>* atLeast = nullptr;
    const std::vector<double>* atMost = nullptr;

    // The totals its table shows: the far tails are left out.
    int32_t low = INT32_MIN, high = INT32_MAX;

    bool Known() const { return odds && odds->Known(); }
    // P(total = t), P(total >= t) or P(total <= t), for any t.
    double Chance(int32_t total, OddsShow show) const;
    // Whether the set has a figure for `total` beside others' totals: one
    // its table shows, and for Exactly one it can roll.
    bool Shows(int32_t total, OddsShow show) const;
    // As the table writes it: an estimate's probability with its 95% interval.
    QString Text(int32_t total, OddsShow show) const;
};

// The Odds window's table. For one set: a row per total it shows, with the
// probability of it, of at least it and of at most it. For several: a row
// per total any of them shows and a column per set with what the chart
// shows. Rows are made when shown, so a million totals cost nothing until
// scrolled to.
class OddsTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(std::vector<OddsColumn> columns, OddsShow show);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    QString Text(int row, int column) const;
    QString Heading(int column) const;
    // The row of `total`, when the table has one.
    std::optional<int> RowOf(int32_t total) const;
    // The table as tab-separated text with its headings.
    QString AsText() const;

    static QString Percent(double p);
    // A percentage written "12.5%", as the language writes it.
    static QString PercentText(std::string written);

private:
    bool Several() const { return m_columns.size() > 1; }

    std::vector<OddsColumn> m_columns;
    OddsShow m_show = OddsShow::Exactly;
    Odds::Shown m_shown;  // of the one set
    std::vector<int32_t> m_totals;  // of several: every total any of them shows
};
