#include "views/mainwindow/TypedOddsLine.h"

#include <QLocale>

#include "document/AddRollValues.h"
#include "framework/gui/QtText.h"
#include "model/odds/Comparison.h"
#include "views/windows/OddsTable.h"

TypedOddsLine::TypedOddsLine(QWidget* parent) : QLabel(parent)
{
    setObjectName("typedOdds");
    setTextFormat(Qt::PlainText);
}

void TypedOddsLine::Follow(const std::optional<AddRollValues>& values)
{
    m_worker.Stop();  // the text changed: what was asked before is dropped
    m_odds.reset();
    clear();
    if (!values)
        return;
    m_called = ToQString(values->m_strName);
    m_worker.Start(values->MakeSet(), this, [this](Odds odds) {
        m_odds = std::move(odds);
        Refresh();
        emit shown();
    });
}

void TypedOddsLine::Refresh()
{
    setText(m_odds ? Summary(m_called, *m_odds, m_target ? m_target() : std::nullopt) : QString());
}

QString TypedOddsLine::Summary(const QString& called, const Odds& odds, std::optional<int32_t> target)
{
    if (!odds.mean)
        return {};
    const QString mean = LocalNumber(FormatDecimal(*odds.mean));
    QString line = odds.Known() ? tr("%1: mean %2, %3–%4").arg(called, mean).arg(odds.minimum).arg(odds.maximum)
                                : tr("%1: mean %2").arg(called, mean);
    if (const std::optional<double> chance = target && odds.Known() ? ChanceOfAtLeast(odds, *target) : std::nullopt)
        line = tr("%1; at least %2: %3").arg(line).arg(*target).arg(OddsTableModel::Percent(*chance));
    return odds.estimated ? tr("%1 (estimated)").arg(line) : line;
}
