#include "views/windows/TestRollResults.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <map>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>

#include "framework/gui/QtText.h"
#include "framework/gui/WindowPlacement.h"
#include "model/odds/Odds.h"
#include "views/windows/DistributionChart.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"

TestRollResultsBox::TestRollResultsBox(const TestRollRun& run, QWidget* parent) : QDialog(parent)
{
    setObjectName("testRollResults");
    // Which set the numbers are for, when several are tested one after another.
    const CAmbrelSet& set = run.Set();
    setWindowTitle(tr("Results: %1 (%2)").arg(ToQString(set.ShownName()), ToQString(set.GetNotation()).trimmed()));

    auto* icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    QString said =
        QCoreApplication::translate("TestRoll", TestRollRun::kMeanText).arg(QLocale().toString(run.Mean(), 'f', 4));
    // Beside the mean, not only in the details: the number is not the dice's.
    if (const std::string wrapped = run.WrappedNote(); !wrapped.empty())
        said += "\n" + ToQString(wrapped);
    m_text = new QLabel(said);
    m_text->setObjectName("resultText");
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    MakeDetails(run);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_detailsButton = buttons->addButton(tr("&Show Details..."), QDialogButtonBox::ActionRole);
    m_detailsButton->setObjectName("detailsButton");
    m_detailsButton->setCheckable(true);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_detailsButton, &QPushButton::toggled, this, [this, ok](bool shown) {
        m_details->setVisible(shown);
        m_detailsButton->setText(shown ? tr("&Hide Details...") : tr("&Show Details..."));
        adjustSize();
        WindowPlacement::KeepOnScreen(this);
        // Enter closes the box next, whether or not the details are shown.
        ok->setDefault(true);
        ok->setFocus();
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->addWidget(m_details, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    // Room for the title beside the window manager's buttons (the box's own
    // lines are short, and the title is longer in some languages), within reason.
    const int titleRoom = std::min(fontMetrics().horizontalAdvance(windowTitle()) + 160, 640);
    layout->setColumnMinimumWidth(1, titleRoom - size - 3 * layout->horizontalSpacing());
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The details: the figures of the rolls, and a chart of how often each
// total came up with the exact odds over it once they are known.
void TestRollResultsBox::MakeDetails(const TestRollRun& run)
{
    m_details = new QWidget;
    m_details->setObjectName("details");
    auto* form = new QFormLayout;
    form->addRow(tr("Minimum:"), new QLabel(QString::number(run.Minimum())));
    form->addRow(tr("Maximum:"), new QLabel(QString::number(run.Maximum())));
    form->addRow(tr("Standard deviation:"), new QLabel(QLocale().toString(run.StandardDeviation(), 'f', 4)));
    auto* detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addLayout(form);
    if (const std::string capped = run.CappedNote(); !capped.empty()) {
        auto* note = new QLabel(ToQString(capped));
        note->setObjectName("cappedNote");
        note->setWordWrap(true);
        detailsLayout->addWidget(note);
    }
    std::map<int32_t, int> seen;
    for (int32_t total : run.Totals())
        ++seen[total];
    DistributionChart::Points sampled;
    for (const auto& [total, count] : seen)
        sampled.emplace_back(total, static_cast<double>(count) / static_cast<double>(run.Totals().size()));
    const QString rolls = tr("%1 rolls").arg(QLocale().toString(static_cast<qlonglong>(run.Totals().size())));
    auto* rollCount = new QLabel(QLocale().toString(static_cast<qlonglong>(run.Totals().size())));
    rollCount->setObjectName("rollCount");
    form->insertRow(0, tr("Rolls:"), rollCount);
    m_chart = new DistributionChart;
    m_chart->SetBars(sampled, rolls);
    m_chart->setAccessibleName(tr("Totals rolled"));
    m_chart->setAccessibleDescription(tr("How often each total came up in %1: from %2 to %3, mean %4")
                                          .arg(rolls)
                                          .arg(run.Minimum())
                                          .arg(run.Maximum())
                                          .arg(QLocale().toString(run.Mean(), 'f', 4)));
    m_exactMean = new QLabel(tr("Exact mean: computing..."));
    m_exactMean->setObjectName("exactMean");
    form->addRow(tr("Sampled mean:"), new QLabel(QLocale().toString(run.Mean(), 'f', 4)));
    form->addRow(tr("Exact mean:"), m_exactMean);
    detailsLayout->addWidget(m_chart, 1);
    m_worker.Start(run.Set(), this, [this](const Odds& odds) { ShowExactOdds(odds); });
    m_details->hide();
}

void TestRollResultsBox::ShowExactOdds(const Odds& odds)
{
    if (odds.exact) {
        // The curve over the totals that hold the probability, not every
        // total a rare chain can reach.
        const Odds::Shown shown = odds.ShownOutcomes(Odds::kChartLeftOutAtMost);
        m_chart->SetCurve({odds.outcomes.begin() + static_cast<std::ptrdiff_t>(shown.first),
                           odds.outcomes.begin() + static_cast<std::ptrdiff_t>(shown.last) + 1},
                          tr("exact"));
        m_exactMean->setText(LocalNumber(FormatDecimal(*odds.mean)));
    } else {
        m_exactMean->setText(odds.mean ? LocalNumber(FormatDecimal(*odds.mean)) : tr("not known"));
    }
    emit exactOddsShown();
}

TestRollResultsBox::~TestRollResultsBox() { m_worker.Stop(); }

QString TestRollResultsBox::Text() const { return m_text->text(); }
