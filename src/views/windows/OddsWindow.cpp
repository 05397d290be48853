#include "views/windows/OddsWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableView>
#include <QTableWidget>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "document/AmbrelDoc.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"
#include "document/UpdateHints.h"
#include "views/WindowMemory.h"
#include "model/OutcomeWords.h"
#include "model/odds/Comparison.h"
#include "model/odds/OddsText.h"
#include "views/windows/DistributionChart.h"

// The total to reach: "none" until one is typed, and again when the box is
// emptied or "none" typed; stepping from "none" starts at `Start()`.
class TargetBox : public QSpinBox {
public:
    std::function<int()> Start;

protected:
    void stepBy(int steps) override
    {
        if (value() == minimum() && Start) {
            setValue(Start());
            selectAll();
            return;
        }
        QSpinBox::stepBy(steps);
    }
    QValidator::State validate(QString& text, int& position) const override
    {
        if (Unset(text))
            return QValidator::Acceptable;
        return QSpinBox::validate(text, position);
    }
    int valueFromText(const QString& text) const override
    {
        return Unset(text) ? minimum() : QSpinBox::valueFromText(text);
    }

private:
    bool Unset(const QString& text) const
    {
        const QString typed = text.trimmed();
        return typed.isEmpty() || typed.compare(specialValueText(), Qt::CaseInsensitive) == 0;
    }
};

// One set of the window: what is computed of it, and the work computing it.
// A set the window shows: a copy of it, which the window alone reads, and
// which of the document's sets it is (compared, never followed), so that a
// change or a delete the document announces finds it.
struct OddsWindow::Shown {
    CAmbrelSet set;
    const CAmbrelSet* source = nullptr;
    size_t colour = 0;  // kept while other sets leave the window
    std::optional<Odds> odds;
    std::vector<double> atLeast, atMost;
    OddsWorker worker;

    bool Known() const { return odds && odds->Known(); }
    QString Name() const { return ToQString(set.ShownName()); }
    QString Notation() const { return ToQString(set.GetNotation()).trimmed(); }
};

namespace {

// A text the window shares with ambrel-cli (OddsText), in the user's language.
QString Tr(const char* text) { return QCoreApplication::translate("OddsText", text); }

}  // namespace

namespace {

// Texts that may hold names are shown as typed, wrapped rather than
// widening the window.
QLabel* TextLabel(const char* name)
{
    auto* text = new QLabel;
    text->setObjectName(name);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

}  // namespace

OddsWindow::OddsWindow(CAmbrelDoc& document, const std::vector<const CAmbrelSet*>& sets, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document)
{
    for (const CAmbrelSet* set : sets)
        if (m_sets.size() < kMostSets) {
            m_sets.push_back(std::make_unique<Shown>());
            m_sets.back()->set = *set;
            m_sets.back()->source = set;
            m_sets.back()->colour = m_sets.size() - 1;
        }
    setObjectName("oddsWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(WindowMemory::Size("odds", {720, 520}, *this));

    m_summary = TextLabel("oddsSummary");
    m_why = TextLabel("oddsWhy");
    m_why->hide();
    m_versus = TextLabel("oddsVersus");
    m_versus->hide();
    m_busy = new QProgressBar;
    m_busy->setObjectName("oddsBusy");
    m_busy->setRange(0, 0);  // busy: no end known
    m_busy->setMaximumHeight(12);
    m_busy->setTextVisible(false);
    m_busy->setAccessibleName(tr("Computing the odds"));
    QLayout* showRow = MakeShowRow();
    QSplitter* split = MakeViews();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_versus);
    layout->addWidget(m_busy);
    layout->addWidget(m_why);
    layout->addLayout(showRow);
    layout->addWidget(split, 1);
    layout->addLayout(MakeButtons());

    m_document.AddView(this);
    if (m_sets.size() > 1) {
        // Sets side by side need room: more than one set alone.
        const QSize room = screen()->availableGeometry().size();
        resize(std::min(std::max(width(), 880), room.width()), std::min(std::max(height(), 680), room.height()));
    }
    for (auto& shown : m_sets)
        Compute(*shown);
    // The summaries as high as their rows; the chart and table share the rest.
    const int rows = m_summaries->horizontalHeader()->sizeHint().height() + 2 * m_summaries->frameWidth() +
        m_summaries->verticalHeader()->defaultSectionSize() * static_cast<int>(m_sets.size());
    const int rest = std::max(300, height() - 160 - rows);
    split->setSizes({m_sets.size() > 1 ? rows : 0, rest * 3 / 5, rest * 2 / 5});
}

QLayout* OddsWindow::MakeShowRow()
{
    m_show = new QButtonGroup(this);
    auto* showRow = new QHBoxLayout;
    const QString names[] = {tr("&Exactly"), tr("At &least"), tr("At &most")};
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(names[i]);
        button->setObjectName(QString("show%1").arg(i));
        m_show->addButton(button, i);
        showRow->addWidget(button);
    }
    m_show->button(0)->setChecked(true);
    showRow->addStretch(1);
    // Several sets' columns show what the chart shows: the table too.
    connect(m_show, &QButtonGroup::idClicked, this, [this] { m_sets.size() > 1 ? Refresh() : Redraw(); });
    // A total to reach (a difficulty, "DC 15"): none until one is typed.
    auto* targetBox = new TargetBox;
    // Stepping from "none" starts at the first set's median.
    targetBox->Start = [this] { return !m_sets.empty() && Result() ? Result()->median : 0; };
    m_targetBox = targetBox;
    m_targetBox->setObjectName("oddsTarget");
    m_targetBox->setRange(INT32_MIN, INT32_MAX);
    m_targetBox->setSpecialValueText(tr("none"));
    m_targetBox->setValue(INT32_MIN);
    m_targetBox->setAccelerated(true);
    auto* targetLabel = new QLabel(tr("&Target:"));
    targetLabel->setBuddy(m_targetBox);
    m_targetChance = TextLabel("oddsTargetChance");
    m_targetChance->setWordWrap(false);
    showRow->addWidget(targetLabel);
    showRow->addWidget(m_targetBox);
    showRow->addWidget(m_targetChance);
    // Several sets' chances of the target are in their summaries.
    connect(m_targetBox, &QSpinBox::valueChanged, this, [this] {
        if (m_sets.size() > 1)
            ShowSummaries();
        Redraw();
        emit targetChanged();
    });
    return showRow;
}

QSplitter* OddsWindow::MakeViews()
{
    // Several sets: a row each.
    m_summaries = new QTableWidget(0, 0);
    m_summaries->setObjectName("oddsSummaries");
    m_summaries->verticalHeader()->hide();
    m_summaries->verticalHeader()->setDefaultSectionSize(m_summaries->fontMetrics().height() + 6);
    m_summaries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summaries->setSelectionMode(QAbstractItemView::NoSelection);
    m_summaries->setFocusPolicy(Qt::NoFocus);
    m_summaries->horizontalHeader()->setStretchLastSection(true);
    m_summaries->setAccessibleName(tr("Summary of each set"));
    m_chart = new DistributionChart;
    m_chart->setAccessibleName(tr("Odds chart"));
    m_chart->SetTipText([this](int32_t total) { return Tip(total); });
    m_model = new OddsTableModel(this);
    m_table = new QTableView;
    m_table->setObjectName("oddsTable");
    m_table->setAccessibleName(tr("Odds table"));
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the buttons; the arrows move within the table.
    m_table->setTabKeyNavigation(false);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_summaries);
    split->addWidget(m_chart);
    split->addWidget(m_table);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    split->setStretchFactor(2, 2);
    split->setChildrenCollapsible(false);
    m_summaries->setVisible(m_sets.size() > 1);
    return split;
}

QLayout* OddsWindow::MakeButtons()
{
    m_copy = new QPushButton(tr("&Copy"));
    m_copy->setObjectName("oddsCopy");
    m_save = new QPushButton(tr("&Save Image..."));
    m_save->setObjectName("oddsSaveImage");
    auto* close = new QPushButton(tr("Close"));
    connect(m_copy, &QPushButton::clicked, this, &OddsWindow::OnCopy);
    connect(m_save, &QPushButton::clicked, this, &OddsWindow::OnSaveImage);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes it, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    buttons->addWidget(close);
    return buttons;
}

OddsWindow::~OddsWindow()
{
    WindowMemory::SetSize("odds", size());
    for (auto& shown : m_sets)
        shown->worker.Stop();
    m_document.RemoveView(this);
    // The table outlives the sets' odds (QWidget hides it later): it must
    // not read them then.
    m_model->Set({}, OddsShow::Exactly);
}

const std::optional<Odds>& OddsWindow::Result(size_t i) const { return m_sets[i]->odds; }
const CAmbrelSet& OddsWindow::Set(size_t i) const { return m_sets[i]->set; }

bool OddsWindow::Done() const
{
    return std::all_of(m_sets.begin(), m_sets.end(), [](const auto& shown) { return shown->odds.has_value(); });
}

bool OddsWindow::Busy() const
{
    return std::any_of(m_sets.begin(), m_sets.end(),
                       [](const auto& shown) { return shown->worker.Started() && !shown->odds; });
}

QString OddsWindow::Names() const
{
    QStringList names;
    for (const auto& shown : m_sets)
        names << Called(*shown);
    return names.join(", ");
}

QString OddsWindow::Called(const Shown& shown) const
{
    // Sets of one name are told apart by their notation, then by their place.
    const auto alike = [&](auto same) {
        return std::count_if(m_sets.begin(), m_sets.end(), [&](const auto& other) { return same(*other); }) > 1;
    };
    if (!alike([&](const Shown& other) { return other.Name() == shown.Name(); }))
        return shown.Name();
    const QString called = tr("%1 (%2)").arg(shown.Name(), shown.Notation());
    if (!alike(
            [&](const Shown& other) { return other.Name() == shown.Name() && other.Notation() == shown.Notation(); }))
        return called;
    const auto at =
        std::find_if(m_sets.begin(), m_sets.end(), [&](const auto& other) { return other.get() == &shown; });
    return tr("%1 #%2").arg(called).arg(at - m_sets.begin() + 1);
}

void OddsWindow::Compute(Shown& shown)
{
    shown.worker.Stop();
    shown.odds.reset();
    shown.atLeast.clear();
    shown.atMost.clear();
    shown.worker.Start(shown.set, this, [this, &shown](Odds odds) { Present(shown, std::move(odds)); });
    Refresh();
}

void OddsWindow::Present(Shown& shown, Odds odds)
{
    shown.worker.Stop();  // it has ended: this only waits for its thread
    shown.odds = std::move(odds);
    shown.atLeast = shown.odds->AtLeast();
    shown.atMost = shown.odds->AtMost();
    Refresh();
    ScrollToMedian();
    emit computed();
}

// Everything the window shows, from what is computed so far.
void OddsWindow::Refresh()
{
    // A rename shows in the title too.
    setWindowTitle(m_sets.size() == 1 ? tr("Odds: %1 (%2)").arg(m_sets[0]->Name(), m_sets[0]->Notation())
                                      : tr("Odds: %1").arg(Names()));
    m_summaries->setVisible(m_sets.size() > 1);
    m_busy->setVisible(Busy());
    ShowSummary();
    ShowVersus();
    std::vector<OddsColumn> columns;
    for (const auto& shown : m_sets)
        columns.push_back({Called(*shown), shown->odds ? &*shown->odds : nullptr, &shown->atLeast, &shown->atMost});
    m_model->Set(std::move(columns), static_cast<Show>(m_show->checkedId()));
    const bool any = std::any_of(m_sets.begin(), m_sets.end(), [](const auto& shown) { return shown->Known(); });
    m_copy->setEnabled(any);
    m_save->setEnabled(any);
    if (any)
        Redraw();
    else
        m_chart->Clear();
}

// One set's summary: its mean, deviation and range, or that it is computed.
static QString SummaryOf(const std::optional<Odds>& odds, const QString& notation)
{
    if (!odds)
        return OddsWindow::tr("Computing the odds of %1...").arg(notation);
    const Odds& o = *odds;
    const auto decimal = [](double v) { return LocalNumber(FormatDecimal(v)); };
    if (o.estimated) {
        const QString rolls = QLocale().toString(static_cast<qulonglong>(o.rolls));
        return o.meanFromRolls
            ? OddsWindow::tr("Estimated from %1 rolls: mean %2 ± %3   Standard deviation %4   Median %5")
                  .arg(rolls, decimal(*o.mean), decimal(o.MeanMargin()), decimal(*o.sd))
                  .arg(o.median)
            : OddsWindow::tr("Estimated from %1 rolls: mean %2 (exact)   Standard deviation %3   Median %4")
                  .arg(rolls, decimal(*o.mean), decimal(*o.sd))
                  .arg(o.median);
    }
    if (o.exact)
        return OddsWindow::tr("Mean %1   Standard deviation %2   Minimum %3   Median %4   Maximum %5")
            .arg(decimal(*o.mean), decimal(*o.sd))
            .arg(o.minimum)
            .arg(o.median)
            .arg(o.maximum);
    return o.mean && o.sd ? OddsWindow::tr("Mean %1   Standard deviation %2").arg(decimal(*o.mean), decimal(*o.sd))
                          : QString();
}

// Which totals the table and chart of one of several sets show, in one
// note: nothing where they show all of them.
static QString RangesOf(const Odds& o)
{
    const Odds::Shown table = o.ShownOutcomes();
    const Odds::Shown chart = o.ShownOutcomes(Odds::kChartLeftOutAtMost);
    if (!table.Narrower() && chart.first == table.first && chart.last == table.last)
        return {};
    return OddsWindow::tr("the table shows totals %1–%2 (all but less than %3), the chart %4–%5 (all but less "
                          "than %6).")
        .arg(o.outcomes[table.first].first)
        .arg(o.outcomes[table.last].first)
        .arg(OddsTableModel::PercentText(OddsText::TableLeftOut()))
        .arg(o.outcomes[chart.first].first)
        .arg(o.outcomes[chart.last].first)
        .arg(OddsTableModel::PercentText(OddsText::ChartLeftOut()));
}

// The notes on one set's odds: why they are not exact, which totals are
// shown (in one note where the set is one of several).
static QStringList NotesOn(const Odds& o, bool several)
{
    QStringList notes;
    if (!o.words.empty()) {
        QStringList words;
        for (const auto& [word, chance] : o.words)
            words << OddsWindow::tr("%1 %2").arg(QCoreApplication::translate("OutcomeWords", OutcomeWordOf(word)->text),
                                                 OddsTableModel::Percent(chance));
        notes << words.join(", ");
    }
    if (o.wraps)
        notes << OddsWindow::tr("Totals of this set can pass 32 bits (2147483647) and wrap around, as a file keeps "
                                "them: these figures are of the wrapped totals.");
    if (!o.why.empty())
        notes << ToQString(o.why);
    if (o.Known() && several) {
        if (const QString ranges = RangesOf(o); !ranges.isEmpty())
            notes << ranges;
    } else if (o.Known()) {
        // The chart and table leave out the far tails: say which totals they show.
        const Odds::Shown table = o.ShownOutcomes();
        if (table.Narrower())
            notes << OddsWindow::tr("Totals %1–%2 shown; the rest together below %3.")
                         .arg(o.outcomes[table.first].first)
                         .arg(o.outcomes[table.last].first)
                         .arg(OddsTableModel::PercentText(OddsText::TableLeftOut()));
        const Odds::Shown chart = o.ShownOutcomes(Odds::kChartLeftOutAtMost);
        if (chart.first != table.first || chart.last != table.last)
            notes << OddsWindow::tr("The chart shows totals %1–%2, which hold all but less than %3.")
                         .arg(o.outcomes[chart.first].first)
                         .arg(o.outcomes[chart.last].first)
                         .arg(OddsTableModel::PercentText(OddsText::ChartLeftOut()));
    }
    if (o.exact && o.omitted > 0)
        notes << OddsWindow::tr("Chains of open-ended rolls are followed until %1 of the probability is left out.")
                     .arg(QLocale().toString(o.omitted, 'g', 3));
    return notes;
}

void OddsWindow::ShowSummary()
{
    QStringList notes;
    for (const auto& shown : m_sets) {
        const QStringList said = shown->odds ? NotesOn(*shown->odds, m_sets.size() > 1) : QStringList();
        // Several sets: each note says whose it is.
        for (const QString& note : said)
            notes << (m_sets.size() == 1 ? note : tr("%1: %2").arg(Called(*shown), note));
    }
    const QString why = notes.join('\n');
    m_why->setText(why);
    m_why->setVisible(!why.isEmpty());
    m_summary->setVisible(m_sets.size() == 1);
    if (m_sets.size() == 1)
        m_summary->setText(SummaryOf(m_sets[0]->odds, m_sets[0]->Notation()));
    else
        ShowSummaries();
}

// Several sets: a row each, with the chance of the target where there is one.
void OddsWindow::ShowSummaries()
{
    const std::optional<int32_t> target = Target();
    QStringList headings{tr("Set"),     tr("Odds"),   tr("Mean"),   tr("Standard deviation"),
                         tr("Minimum"), tr("Median"), tr("Maximum")};
    if (target)
        headings << tr("At least %1").arg(*target);
    m_summaries->setColumnCount(static_cast<int>(headings.size()));
    m_summaries->setHorizontalHeaderLabels(headings);
    m_summaries->setRowCount(static_cast<int>(m_sets.size()));
    const auto decimal = [](double v) { return LocalNumber(FormatDecimal(v)); };
    for (size_t i = 0; i < m_sets.size(); ++i) {
        const Shown& shown = *m_sets[i];
        QStringList cells{Called(shown)};
        if (!shown.odds)
            cells << tr("computing...");
        else if (shown.odds->estimated)
            cells << tr("estimated from %1 rolls").arg(QLocale().toString(static_cast<qulonglong>(shown.odds->rolls)));
        else
            cells << (shown.odds->exact ? tr("exact") : tr("not known"));
        if (shown.Known()) {
            const Odds& o = *shown.odds;
            cells << (o.meanFromRolls ? tr("%1 ± %2").arg(decimal(*o.mean), decimal(o.MeanMargin())) : decimal(*o.mean))
                  << decimal(*o.sd) << QString::number(o.minimum) << QString::number(o.median)
                  << QString::number(o.maximum);
            if (target)
                cells << TargetChance(shown, *target).section(": ", 1);
        }
        for (int column = 0; column < m_summaries->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(column < cells.size() ? cells[column] : QString());
            if (column >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == 0)
                item->setForeground(DistributionChart::LineColour(shown.colour));
            m_summaries->setItem(static_cast<int>(i), column, item);
        }
    }
    m_summaries->resizeColumnsToContents();
}

// Two sets: which rolls higher.
void OddsWindow::ShowVersus()
{
    if (m_sets.size() != 2) {
        m_versus->hide();
        return;
    }
    const Shown &first = *m_sets[0], &second = *m_sets[1];
    m_versus->setVisible(first.odds && second.odds);
    if (!first.odds || !second.odds)
        return;
    const std::optional<Versus> versus = Compare(*first.odds, *second.odds);
    if (!versus) {
        m_versus->setText(Tr(OddsText::kVersusUnknown).arg(Called(first), Called(second)));
        return;
    }
    const QString line = Tr(OddsText::kVersus)
                             .arg(Called(first), Called(second), OddsTableModel::Percent(versus->win),
                                  OddsTableModel::Percent(versus->tie), OddsTableModel::Percent(versus->lose));
    m_versus->setText(versus->estimated ? Tr(OddsText::kEstimated).arg(line) : line);
}

void OddsWindow::ScrollToMedian()
{
    // The table opens at the first set's median, not at a far tail.
    const Shown& first = *m_sets.front();
    if (!first.Known())
        return;
    const std::optional<int> row = m_model->RowOf(first.odds->median);
    if (!row)
        return;
    // Once the table has its size: scrolled before, it would not centre the row.
    QTimer::singleShot(0, m_table, [table = m_table, row = *row] {
        if (row >= table->model()->rowCount())
            return;
        // A shown table lays its rows out after a reset, later than this:
        // lay them out now, or the scroll is undone.
        table->doItemsLayout();
        // The median is the current row too: the focus shows on it, and the
        // arrows start from it.
        const QModelIndex median = table->model()->index(row, 0);
        table->selectionModel()->setCurrentIndex(median, QItemSelectionModel::NoUpdate);
        table->scrollTo(median, QAbstractItemView::PositionAtCenter);
    });
}

void OddsWindow::SetShow(Show show) { m_show->button(static_cast<int>(show))->click(); }

std::optional<int32_t> OddsWindow::Target() const
{
    if (m_targetBox->value() == m_targetBox->minimum())
        return std::nullopt;
    return m_targetBox->value();
}

void OddsWindow::SetTarget(std::optional<int32_t> target)
{
    m_targetBox->setValue(target ? *target : m_targetBox->minimum());
}

QString OddsWindow::TargetChance(const Shown& shown, int32_t target) const
{
    double chance = 0;
    bool known = false;
    if (shown.odds) {
        if (const std::optional<double> computed = ChanceOfAtLeast(*shown.odds, target)) {
            chance = *computed;
            known = true;
        }
    }
    const auto percent = [](double p) { return OddsTableModel::Percent(p); };
    // A pool's total is its successes: its target reads so.
    const QString atLeast =
        shown.set.m_formula.HasPool() ? tr("%1 or more successes").arg(target) : tr("at least %1").arg(target);
    QString said = QStringLiteral("...");
    if (shown.odds && !known)
        said = tr("not known");
    else if (shown.odds && shown.odds->estimated)
        said = tr("%1 ± %2").arg(percent(chance), percent(shown.odds->Margin(chance)));
    else if (shown.odds)
        said = percent(chance);
    return tr("%1: %2").arg(atLeast, said);
}

void OddsWindow::Redraw()
{
    const std::optional<int32_t> target = Target();
    // The chance of reaching the target: beside the box for one set, in the
    // summaries and the legend for several.
    m_targetChance->setText(target && m_sets.size() == 1 ? TargetChance(*m_sets[0], *target) : QString());
    m_chart->Clear();

    const int show = m_show->checkedId();
    const QString names[] = {tr("Exactly"), tr("At least"), tr("At most")};
    const auto pointsOf = [show](const Shown& shown) {
        const Odds& odds = *shown.odds;
        const Odds::Shown range = odds.ShownOutcomes(Odds::kChartLeftOutAtMost);
        DistributionChart::Points points;
        for (size_t i = range.first; i <= range.last && i < odds.outcomes.size(); ++i)
            points.emplace_back(odds.outcomes[i].first,
                                show == 0       ? odds.outcomes[i].second
                                    : show == 1 ? shown.atLeast[i]
                                                : shown.atMost[i]);
        return points;
    };
    if (m_sets.size() == 1) {
        const Shown& shown = *m_sets.front();
        if (!shown.Known())
            return;
        // The title names the set and what is shown, so that a saved picture says what it is.
        m_chart->SetTitle(shown.odds->estimated
                              ? tr("%1 (%2): %3, estimated from %4 rolls")
                                    .arg(shown.Name(), shown.Notation(), names[show],
                                         QLocale().toString(static_cast<qulonglong>(shown.odds->rolls)))
                              : tr("%1 (%2): %3").arg(shown.Name(), shown.Notation(), names[show]));
        m_chart->SetBars(pointsOf(shown), names[show], show != 0);
    } else {
        // A line each, named in the legend with what a saved picture needs
        // to say: an estimate, the chance of the target.
        std::vector<DistributionChart::Line> lines;
        for (const auto& shown : m_sets) {
            if (!shown->Known())
                continue;
            QString name = shown->odds->estimated ? tr("%1 (estimated)").arg(Called(*shown)) : Called(*shown);
            if (target)
                name = tr("%1: %2").arg(name, TargetChance(*shown, *target).section(": ", 1));
            lines.push_back({name, pointsOf(*shown), shown->colour});
        }
        m_chart->SetTitle(tr("%1: %2").arg(Names(), names[show]));
        m_chart->SetLines(std::move(lines), show != 0);
    }
    m_chart->SetMarker(target, target ? tr("DC %1").arg(*target) : QString());
    DescribeChart();
}

// What a screen reader says of the chart: each set's mean and range, and
// where its numbers are to be read.
void OddsWindow::DescribeChart()
{
    QStringList sets;
    for (const auto& shown : m_sets)
        if (shown->Known())
            sets << tr("%1: mean %2, from %3 to %4")
                        .arg(Called(*shown), LocalNumber(FormatDecimal(*shown->odds->mean)))
                        .arg(shown->odds->minimum)
                        .arg(shown->odds->maximum);
    m_chart->setAccessibleDescription(tr("%1. The table below lists the chance of each total.").arg(sets.join("; ")));
}

QString OddsWindow::Tip(int32_t total) const
{
    if (m_sets.size() == 1) {
        const Shown& shown = *m_sets.front();
        if (!shown.Known())
            return {};
        const OddsColumn set{shown.Name(), &*shown.odds, &shown.atLeast, &shown.atMost};
        if (set.Chance(total, Show::Exactly) == 0)
            return {};
        return tr("Total %1\nExactly %2\nAt least %3\nAt most %4")
            .arg(total)
            .arg(set.Text(total, Show::Exactly), set.Text(total, Show::AtLeast), set.Text(total, Show::AtMost));
    }
    QStringList lines{tr("Total %1").arg(total)};
    for (const auto& shown : m_sets) {
        if (!shown->Known())
            continue;
        const OddsColumn set{Called(*shown), &*shown->odds, &shown->atLeast, &shown->atMost};
        if (set.Chance(total, Show::Exactly) == 0)
            lines << tr("%1: cannot roll %2").arg(Called(*shown)).arg(total);
        else
            lines << tr("%1: exactly %2, at least %3, at most %4")
                         .arg(Called(*shown), set.Text(total, Show::Exactly), set.Text(total, Show::AtLeast),
                              set.Text(total, Show::AtMost));
    }
    return lines.join('\n');
}

QString OddsWindow::TableText() const { return m_model->AsText(); }

void OddsWindow::OnCopy() { QApplication::clipboard()->setText(TableText()); }

bool OddsWindow::SaveImage(const QString& path)
{
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(m_chart->size());
        svg.setViewBox(m_chart->rect());
        svg.setTitle(m_chart->Title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        m_chart->render(&painter);
        return painter.end();
    }
    // Twice the size on screen, for a handout or a slide: drawn anew at
    // that scale, not the screen's pixels enlarged.
    QImage image(m_chart->size() * kImageScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kImageScale);
    image.fill(m_chart->palette().color(QPalette::Window));
    QPainter painter(&image);
    m_chart->render(&painter);
    painter.end();
    return image.save(path, "PNG");
}

void OddsWindow::OnSaveImage()
{
    // The set's name, less what a file name cannot hold, is the suggestion.
    QString suggested = Names().trimmed();
    suggested.replace(QRegularExpression(R"([/\\:*?"<>|\x00-\x1f])"), "_");
    if (suggested.isEmpty() || suggested.startsWith('.'))
        suggested = tr("Odds");
    QFileDialog dialog(this, tr("Save Image"), suggested + ".png", tr("PNG Images (*.png);;SVG Images (*.svg)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("png");
    if (Modal::Exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().first();
    if (dialog.selectedNameFilter().contains("svg") && !path.endsWith(".svg", Qt::CaseInsensitive))
        path += ".svg";
    if (!SaveImage(path))
        Modal::Message(this, tr("Ambrel"), tr("Failed to save the image."), QMessageBox::Warning);
}

void OddsWindow::OnUpdate(View*, int hint, const char*)
{
    const auto& changed = m_document.ChangedSets();
    const auto mine = [&](const Shown& shown) {
        return std::find(changed.begin(), changed.end(), shown.source) != changed.end();
    };
    switch (hint) {
    case HINT_SET_CHANGED:
        // The document's set is there to read while it says it changed.
        for (auto& shown : m_sets)
            if (mine(*shown)) {
                shown->set = *shown->source;
                Compute(*shown);
            }
        break;
    case HINT_SET_DELETED: {
        // A deleted set leaves the window; the last one closes it.
        const size_t before = m_sets.size();
        std::erase_if(m_sets, [&](const auto& shown) { return mine(*shown); });
        if (m_sets.size() == before)
            break;
        // Nothing shown may point to the odds of a set that went.
        Refresh();
        if (m_sets.empty())
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    }
    case HINT_DOC_CLEARED:
    case HINT_DOC_LOADED:
        // The sets are gone already: nothing may read them before the close.
        m_sets.clear();
        Refresh();
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}
