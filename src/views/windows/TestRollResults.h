#pragma once

#include <QDialog>

#include "model/AmbrelSet.h"
#include "views/windows/OddsWorker.h"

class DistributionChart;
class TestRollRun;
class QLabel;
class QPushButton;

// The "Results" box of a test: the mean, and behind "Show Details" the
// minimum, maximum, standard deviation and a chart of how often each total
// came up, with the exact odds drawn over it and the exact mean beside the
// sampled one. The exact odds are computed away from the window's thread.
class TestRollResultsBox : public QDialog {
    Q_OBJECT
public:
    TestRollResultsBox(const TestRollRun& run, QWidget* parent = nullptr);
    ~TestRollResultsBox() override;

    QString Text() const;
    QWidget* Details() const { return m_details; }
    QPushButton* DetailsButton() const { return m_detailsButton; }
    DistributionChart* Chart() const { return m_chart; }
    QLabel* ExactMean() const { return m_exactMean; }

signals:
    void exactOddsShown();

private:
    void MakeDetails(const TestRollRun& run);
    void ShowExactOdds(const Odds& odds);

    QLabel* m_text;
    QWidget* m_details;
    QPushButton* m_detailsButton;
    DistributionChart* m_chart;
    QLabel* m_exactMean;
    OddsWorker m_worker;
};
