#pragma once

#include <QDialog>
#include <QWidget>
#include <vector>

class TestRollRun;
class QLabel;
class QPushButton;

// Bars of how often each total (or range of totals) came up.
class HistogramWidget : public QWidget {
    Q_OBJECT
public:
    HistogramWidget(const std::vector<int32_t>& totals, int32_t minimum, int32_t maximum,
                    QWidget* parent = nullptr);

    // How many totals fell in each bar.
    const std::vector<int>& Counts() const { return m_counts; }

    QSize sizeHint() const override { return {360, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<int> m_counts;
    std::vector<int64_t> m_starts;
    int64_t m_barWidth = 1;
};

// The "Results" box of a test: the mean, and behind "Show Details" the
// minimum, maximum, standard deviation and a histogram of the totals.
class TestRollResultsBox : public QDialog {
    Q_OBJECT
public:
    TestRollResultsBox(const TestRollRun& run, QWidget* parent = nullptr);

    QString Text() const;
    QWidget* Details() const { return m_details; }
    QPushButton* DetailsButton() const { return m_detailsButton; }

private:
    QLabel* m_text;
    QWidget* m_details;
    QPushButton* m_detailsButton;
};
