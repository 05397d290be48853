#include "views/TestRollResults.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include "framework/gui/QtText.h"
#include "model/AmbrelSet.h"
#include "model/TestRoll.h"

namespace {
constexpr int64_t kMaxBars = 40;
}

HistogramWidget::HistogramWidget(const std::vector<int32_t>& totals, int32_t minimum, int32_t maximum,
                                 QWidget* parent)
    : QWidget(parent)
{
    setObjectName("histogram");
    if (totals.empty())
        return;
    const int64_t range = int64_t{maximum} - minimum + 1;
    m_barWidth = (range + kMaxBars - 1) / kMaxBars;
    const int64_t bars = (range + m_barWidth - 1) / m_barWidth;
    m_counts.assign(static_cast<size_t>(bars), 0);
    for (int64_t b = 0; b < bars; ++b)
        m_starts.push_back(minimum + b * m_barWidth);
    for (int32_t total : totals)
        ++m_counts[static_cast<size_t>((int64_t{total} - minimum) / m_barWidth)];
    setMinimumSize(240, 120);
}

void HistogramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (m_counts.empty())
        return;
    const QFontMetrics metrics = fontMetrics();
    const int labelHeight = metrics.height() + 4;
    const QRect plot = rect().adjusted(8, 8, -8, -labelHeight);
    const int highest = *std::max_element(m_counts.begin(), m_counts.end());
    const double barWidth = static_cast<double>(plot.width()) / static_cast<double>(m_counts.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().highlight());
    for (size_t i = 0; i < m_counts.size(); ++i) {
        const double height = highest ? plot.height() * static_cast<double>(m_counts[i]) / highest : 0;
        painter.drawRect(QRectF(plot.left() + i * barWidth + 1, plot.bottom() - height,
                                std::max(1.0, barWidth - 2), height));
    }
    painter.setPen(palette().text().color());
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    const QString first = QString::number(m_starts.front());
    const QString last = QString::number(m_starts.back() + m_barWidth - 1);
    painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), labelHeight), Qt::AlignLeft, first);
    if (m_counts.size() > 1 || m_barWidth > 1)
        painter.drawText(QRect(plot.left(), plot.bottom() + 2, plot.width(), labelHeight), Qt::AlignRight, last);
}

TestRollResultsBox::TestRollResultsBox(const TestRollRun& run, QWidget* parent) : QDialog(parent)
{
    setObjectName("testRollResults");
    // Which set the numbers are for, when several are tested one after another.
    const CAmbrelSet& set = run.Set();
    setWindowTitle(tr("Results: %1 (%2)")
                       .arg(ToQString(std::string(set.m_strName.c_str())), ToQString(set.GetNotation()).trimmed()));

    auto* icon = new QLabel;
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    m_text = new QLabel(QString::fromStdString(TestRollRun::FormatMean(run.Mean())));
    m_text->setObjectName("resultText");
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_details = new QWidget;
    m_details->setObjectName("details");
    auto* form = new QFormLayout;
    form->addRow(tr("Minimum:"), new QLabel(QString::number(run.Minimum())));
    form->addRow(tr("Maximum:"), new QLabel(QString::number(run.Maximum())));
    form->addRow(tr("Standard deviation:"), new QLabel(QString::number(run.StandardDeviation(), 'f', 4)));
    auto* detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addLayout(form);
    if (const std::string capped = run.CappedNote(); !capped.empty()) {
        auto* note = new QLabel(QString::fromStdString(capped));
        note->setObjectName("cappedNote");
        note->setWordWrap(true);
        detailsLayout->addWidget(note);
    }
    detailsLayout->addWidget(new HistogramWidget(run.Totals(), run.Minimum(), run.Maximum()), 1);
    m_details->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    m_detailsButton = buttons->addButton(tr("&Show Details..."), QDialogButtonBox::ActionRole);
    m_detailsButton->setObjectName("detailsButton");
    m_detailsButton->setCheckable(true);
    // Enter closes the box whether or not the details are shown.
    m_detailsButton->setAutoDefault(false);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_detailsButton, &QPushButton::toggled, this, [this, ok](bool shown) {
        m_details->setVisible(shown);
        m_detailsButton->setText(shown ? tr("&Hide Details...") : tr("&Show Details..."));
        adjustSize();
        ok->setDefault(true);
        ok->setFocus();
    });

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_text, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
    layout->addWidget(m_details, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TestRollResultsBox::Text() const { return m_text->text(); }
