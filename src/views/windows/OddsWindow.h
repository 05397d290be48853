#pragma once

#include <QWidget>
#include <optional>

#include "framework/Document.h"
#include "model/AmbrelSet.h"
#include "model/odds/Odds.h"
#include "views/windows/OddsWorker.h"

class CAmbrelDoc;
class DistributionChart;
class QButtonGroup;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableView;
class OddsTableModel;

// "Odds: Fireball (8d6)": the exact odds of one set of the document, as a
// chart (exactly, at least or at most each total), a summary and a table,
// with Copy and Save Image. The odds are computed away from the window's
// thread while a busy bar shows; closing the window stops the work. The
// window follows its set: an edit recomputes it, a delete closes it.
class OddsWindow : public QWidget, public View {
    Q_OBJECT
public:
    enum class Show { Exactly = 0, AtLeast = 1, AtMost = 2 };

    OddsWindow(CAmbrelDoc& document, const CAmbrelSet& set, QWidget* parent);
    ~OddsWindow() override;

    void OnUpdate(View* sender, int hint, const char* payload) override;

    // The odds shown, once computed.
    const std::optional<Odds>& Result() const { return m_odds; }
    bool Busy() const { return m_worker.Started() && !m_odds; }
    const CAmbrelSet& Set() const { return m_set; }

    void SetShow(Show show);
    // A total to reach: its chance is shown beside the choices and marked on
    // the chart ("DC 15"); nothing clears it.
    void SetTarget(std::optional<int32_t> target);
    // The table as tab-separated text, as Copy puts it on the clipboard.
    QString TableText() const;
    bool SaveImage(const QString& path);

    DistributionChart* Chart() const { return m_chart; }

signals:
    void computed();

private:
    void Compute();
    void Present(Odds odds);
    void Redraw();
    void OnCopy();
    void OnSaveImage();
    QString Tip(int32_t total) const;
    std::optional<int32_t> Target() const;
    void ShowTargetChance();

    CAmbrelDoc& m_document;
    const CAmbrelSet& m_set;
    std::optional<Odds> m_odds;
    std::vector<double> m_atLeast, m_atMost;
    OddsWorker m_worker;

    QLabel* m_summary;
    QLabel* m_why;
    QProgressBar* m_busy;
    QButtonGroup* m_show;
    QSpinBox* m_targetBox;
    QLabel* m_targetChance;
    DistributionChart* m_chart;
    QTableView* m_table;
    OddsTableModel* m_model;
    QPushButton* m_copy;
    QPushButton* m_save;
};
