#include "views/windows/OddsWindow.h"

#include <QAbstractTableModel>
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
#include <QTimer>
#include <QVBoxLayout>

#include "document/AmbrelDoc.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"
#include "document/UpdateHints.h"
#include "views/WindowMemory.h"
#include "model/odds/Comparison.h"
#include "views/windows/DistributionChart.h"

// The table: one row per total, the probability of it, of at least it and
// of at most it, in percent. Rows are made when shown, so a million totals
// cost nothing until scrolled to.
class OddsTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void Set(const Odds* odds, const std::vector<double>* atLeast, const std::vector<double>* atMost)
    {
        beginResetModel();
        m_odds = odds;
        m_atLeast = atLeast;
        m_atMost = atMost;
        if (odds && !odds->outcomes.empty())
            m_shown = odds->ShownOutcomes();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || !m_odds || m_odds->outcomes.empty())
            return 0;
        return static_cast<int>(m_shown.last - m_shown.first + 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole || !m_odds)
            return {};
        return Text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        const char* names[] = {QT_TRANSLATE_NOOP("QObject", "Total"), QT_TRANSLATE_NOOP("QObject", "Probability"),
                               QT_TRANSLATE_NOOP("QObject", "At least"), QT_TRANSLATE_NOOP("QObject", "At most")};
        return QObject::tr(names[section]);
    }
    QString Text(int row, int column) const
    {
        const size_t r = m_shown.first + static_cast<size_t>(row);
        switch (column) {
        case 0:
            return QString::number(m_odds->outcomes[r].first);
        case 1:
            // An estimate's probability with its 95% interval.
            return m_odds->estimated ? QObject::tr("%1 ± %2").arg(Percent(m_odds->outcomes[r].second),
                                                                  Percent(m_odds->Margin(m_odds->outcomes[r].second)))
                                     : Percent(m_odds->outcomes[r].second);
        case 2:
            return Percent((*m_atLeast)[r]);
        default:
            return Percent((*m_atMost)[r]);
        }
    }
    static QString Percent(double p) { return LocalNumber(FormatPercent(p)); }

private:
    const Odds* m_odds = nullptr;
    Odds::Shown m_shown;
    const std::vector<double>* m_atLeast = nullptr;
    const std::vector<double>* m_atMost = nullptr;
};

OddsWindow::OddsWindow(CAmbrelDoc& document, const CAmbrelSet& set, QWidget* parent)
    : QWidget(parent, Qt::Window), m_document(document), m_set(set)
{
    setObjectName("oddsWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(WindowMemory::Size("odds", {720, 520}));

    m_summary = new QLabel;
    m_summary->setObjectName("oddsSummary");
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_why = new QLabel;
    m_why->setObjectName("oddsWhy");
    m_why->setWordWrap(true);
    m_why->hide();
    m_busy = new QProgressBar;
    m_busy->setObjectName("oddsBusy");
    m_busy->setRange(0, 0);  // busy: no end known
    m_busy->setMaximumHeight(12);
    m_busy->setTextVisible(false);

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
    connect(m_show, &QButtonGroup::idClicked, this, [this] { Redraw(); });
    // A total to reach (a difficulty, "DC 15"): none until one is typed.
    m_targetBox = new QSpinBox;
    m_targetBox->setObjectName("oddsTarget");
    m_targetBox->setRange(INT32_MIN, INT32_MAX);
    m_targetBox->setSpecialValueText(tr("none"));
    m_targetBox->setValue(INT32_MIN);
    m_targetBox->setAccelerated(true);
    auto* targetLabel = new QLabel(tr("&Target:"));
    targetLabel->setBuddy(m_targetBox);
    m_targetChance = new QLabel;
    m_targetChance->setObjectName("oddsTargetChance");
    m_targetChance->setTextInteractionFlags(Qt::TextSelectableByMouse);
    showRow->addWidget(targetLabel);
    showRow->addWidget(m_targetBox);
    showRow->addWidget(m_targetChance);
    connect(m_targetBox, &QSpinBox::valueChanged, this, [this] { Redraw(); });

    m_chart = new DistributionChart;
    m_chart->SetTipText([this](int32_t total) { return Tip(total); });
    m_model = new OddsTableModel(this);
    m_table = new QTableView;
    m_table->setObjectName("oddsTable");
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_chart);
    split->addWidget(m_table);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_busy);
    layout->addWidget(m_why);
    layout->addLayout(showRow);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    m_document.AddView(this);
    Compute();
}

OddsWindow::~OddsWindow()
{
    WindowMemory::SetSize("odds", size());
    m_worker.Stop();
    m_document.RemoveView(this);
}

void OddsWindow::Compute()
{
    m_worker.Stop();
    const QString notation = ToQString(m_set.GetNotation()).trimmed();
    setWindowTitle(tr("Odds: %1 (%2)").arg(ToQString(m_set.ShownName()), notation));
    m_odds.reset();
    ShowTargetChance();
    m_model->Set(nullptr, nullptr, nullptr);
    m_chart->Clear();
    m_summary->setText(tr("Computing the odds of %1...").arg(notation));
    m_why->hide();
    m_busy->show();
    m_copy->setEnabled(false);
    m_save->setEnabled(false);
    m_worker.Start(m_set, this, [this](Odds odds) { Present(std::move(odds)); });
}

void OddsWindow::Present(Odds odds)
{
    m_worker.Stop();  // it has ended: this only waits for its thread
    m_busy->hide();
    m_odds = std::move(odds);
    m_atLeast = m_odds->AtLeast();
    m_atMost = m_odds->AtMost();
    const Odds& o = *m_odds;
    const auto decimal = [](double v) { return LocalNumber(FormatDecimal(v)); };
    if (o.estimated) {
        const QString rolls = QLocale().toString(static_cast<qulonglong>(o.rolls));
        m_summary->setText(o.meanFromRolls
                               ? tr("Estimated from %1 rolls: mean %2 ± %3   Standard deviation %4   Median %5")
                                     .arg(rolls, decimal(*o.mean), decimal(o.MeanMargin()), decimal(*o.sd))
                                     .arg(o.median)
                               : tr("Estimated from %1 rolls: mean %2 (exact)   Standard deviation %3   Median %4")
                                     .arg(rolls, decimal(*o.mean), decimal(*o.sd))
                                     .arg(o.median));
    } else if (o.exact) {
        m_summary->setText(tr("Mean %1   Standard deviation %2   Minimum %3   Median %4   Maximum %5")
                               .arg(decimal(*o.mean), decimal(*o.sd))
                               .arg(o.minimum)
                               .arg(o.median)
                               .arg(o.maximum));
    } else {
        m_summary->setText(o.mean && o.sd ? tr("Mean %1   Standard deviation %2").arg(decimal(*o.mean), decimal(*o.sd))
                                          : QString());
    }
    QStringList notes;
    if (!o.why.empty())
        notes << ToQString(o.why);
    const bool hasTable = o.exact || o.estimated;
    if (hasTable && !o.outcomes.empty()) {
        // The chart and table leave out the far tails: say which totals they show.
        const Odds::Shown table = o.ShownOutcomes();
        if (table.Narrower())
            notes << tr("Totals %1–%2 shown; the rest together below 0.0000001%.")
                         .arg(o.outcomes[table.first].first)
                         .arg(o.outcomes[table.last].first);
        const Odds::Shown chart = o.ShownOutcomes(Odds::kChartLeftOutAtMost);
        if (chart.first != table.first || chart.last != table.last)
            notes << tr("The chart shows totals %1–%2, which hold all but less than 0.01%.")
                         .arg(o.outcomes[chart.first].first)
                         .arg(o.outcomes[chart.last].first);
    }
    if (o.exact && o.omitted > 0)
        notes << tr("Chains of open-ended rolls are followed until %1 of the probability is left out.")
                     .arg(QLocale().toString(o.omitted, 'g', 3));
    const QString why = notes.join('\n');
    m_why->setText(why);
    m_why->setVisible(!why.isEmpty());
    m_model->Set(&o, &m_atLeast, &m_atMost);
    // The table opens at the median, not at a far tail.
    if (hasTable && !o.outcomes.empty()) {
        const Odds::Shown shown = o.ShownOutcomes();
        for (size_t i = shown.first; i <= shown.last; ++i)
            if (o.outcomes[i].first == o.median) {
                // Once the table has its size: scrolled before, it would not centre the row.
                const int row = static_cast<int>(i - shown.first);
                QTimer::singleShot(0, m_table, [table = m_table, row] {
                    if (row >= table->model()->rowCount())
                        return;
                    // A shown table lays its rows out after a reset, later
                    // than this: lay them out now, or the scroll is undone.
                    table->doItemsLayout();
                    table->scrollTo(table->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
                });
                break;
            }
    }
    m_copy->setEnabled(hasTable);
    m_save->setEnabled(hasTable);
    Redraw();
    emit computed();
}

void OddsWindow::SetShow(Show show)
{
    m_show->button(static_cast<int>(show))->setChecked(true);
    Redraw();
}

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

void OddsWindow::ShowTargetChance()
{
    const std::optional<int32_t> target = Target();
    if (!target || !m_odds) {
        m_targetChance->clear();
        return;
    }
    const std::optional<double> chance = ChanceOfAtLeast(*m_odds, *target);
    const auto percent = [](double p) { return LocalNumber(FormatPercent(p)); };
    if (!chance)
        m_targetChance->setText(tr("at least %1: not known").arg(*target));
    else if (m_odds->estimated)
        m_targetChance->setText(tr("at least %1: %2")
                                    .arg(*target)
                                    .arg(tr("%1 ± %2").arg(percent(*chance), percent(m_odds->Margin(*chance)))));
    else
        m_targetChance->setText(tr("at least %1: %2").arg(*target).arg(percent(*chance)));
}

void OddsWindow::Redraw()
{
    ShowTargetChance();
    if (!m_odds || (!m_odds->exact && !m_odds->estimated))
        return;
    const int show = m_show->checkedId();
    const Odds::Shown shown = m_odds->ShownOutcomes(Odds::kChartLeftOutAtMost);
    DistributionChart::Points points;
    for (size_t i = shown.first; i <= shown.last && i < m_odds->outcomes.size(); ++i)
        points.emplace_back(m_odds->outcomes[i].first,
                            show == 0       ? m_odds->outcomes[i].second
                                : show == 1 ? m_atLeast[i]
                                            : m_atMost[i]);
    const QString names[] = {tr("Exactly"), tr("At least"), tr("At most")};
    // The title names the set and what is shown, so that a saved picture says what it is.
    const QString name = ToQString(m_set.ShownName()), notation = ToQString(m_set.GetNotation()).trimmed();
    m_chart->SetTitle(m_odds->estimated ? tr("%1 (%2): %3, estimated from %4 rolls")
                                              .arg(name, notation, names[show],
                                                   QLocale().toString(static_cast<qulonglong>(m_odds->rolls)))
                                        : tr("%1 (%2): %3").arg(name, notation, names[show]));
    m_chart->SetBars(points, names[show], show != 0);
    const std::optional<int32_t> target = Target();
    m_chart->SetMarker(target, target ? tr("DC %1").arg(*target) : QString());
}

QString OddsWindow::Tip(int32_t total) const
{
    if (!m_odds)
        return {};
    const auto& outcomes = m_odds->outcomes;
    auto it =
        std::lower_bound(outcomes.begin(), outcomes.end(), total, [](const auto& o, int32_t t) { return o.first < t; });
    if (it == outcomes.end() || it->first != total)
        return {};
    const size_t i = static_cast<size_t>(it - outcomes.begin());
    return tr("Total %1\nExactly %2\nAt least %3\nAt most %4")
        .arg(total)
        .arg(OddsTableModel::Percent(it->second), OddsTableModel::Percent(m_atLeast[i]),
             OddsTableModel::Percent(m_atMost[i]));
}

QString OddsWindow::TableText() const
{
    QString text = tr("Total\tProbability\tAt least\tAt most") + "\n";
    for (int row = 0; row < m_model->rowCount(); ++row)
        text += QStringList{m_model->Text(row, 0), m_model->Text(row, 1), m_model->Text(row, 2), m_model->Text(row, 3)}
                    .join('\t') +
            "\n";
    return text;
}

void OddsWindow::OnCopy() { QApplication::clipboard()->setText(TableText()); }

bool OddsWindow::SaveImage(const QString& path)
{
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(m_chart->size());
        svg.setViewBox(m_chart->rect());
        svg.setTitle(m_chart->chart()->title());
        QPainter painter;
        if (!painter.begin(&svg))
            return false;
        m_chart->render(&painter);
        return painter.end();
    }
    return m_chart->grab().save(path, "PNG");
}

void OddsWindow::OnSaveImage()
{
    // The set's name, less what a file name cannot hold, is the suggestion.
    QString suggested = ToQString(m_set.ShownName()).trimmed();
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
    const bool mine = std::find(changed.begin(), changed.end(), &m_set) != changed.end();
    switch (hint) {
    case HINT_SET_CHANGED:
        if (mine)
            Compute();
        break;
    case HINT_SET_DELETED:
        if (mine)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    case HINT_DOC_CLEARED:
    case HINT_DOC_LOADED:
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        break;
    default:
        break;
    }
}
