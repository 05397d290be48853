#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Document.h"
#include "model/AmbrelSet.h"
#include "model/odds/Odds.h"
#include "views/windows/DistributionChart.h"
#include "views/windows/OddsTable.h"
#include "views/windows/OddsWorker.h"

class CAmbrelDoc;
class QButtonGroup;
class QLabel;
class QLayout;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTableView;
class QTableWidget;

// "Odds: Fireball (8d6)": the exact odds of a set of the document, as a
// chart (exactly, at least or at most each total), a summary and a table,
// with Copy and Save Image. Several sets ("Odds: Fireball, Lightning Bolt")
// are shown side by side: a line each on the chart, a column each in the
// table, and for two, which rolls higher. The odds are computed away from
// the window's thread while a busy bar shows; closing the window stops the
// work. The window follows its sets: an edit recomputes one, a delete
// takes it away.
class OddsWindow : public QWidget, public View {
    Q_OBJECT
public:
    using Show = OddsShow;
    // The most sets one window compares: as many as the chart tells apart.
    static constexpr size_t kMostSets = DistributionChart::kMostLines;

    // `sets`: one to kMostSets of the document's.
    OddsWindow(CAmbrelDoc& document, const std::vector<const CAmbrelSet*>& sets, QWidget* parent);
    ~OddsWindow() override;

    void OnUpdate(View* sender, int hint, const char* payload) override;

    // The odds shown of the first set (or of set `i`), once computed.
    const std::optional<Odds>& Result(size_t i = 0) const;
    size_t Count() const { return m_sets.size(); }
    // Whether every set's odds are computed.
    bool Done() const;
    bool Busy() const;
    const CAmbrelSet& Set(size_t i = 0) const;

    void SetShow(Show show);
    // A total to reach: each set's chance is shown beside the choices and
    // beside its name, and the total is marked on the chart ("DC 15").
    void SetTarget(std::optional<int32_t> target);
    std::optional<int32_t> Target() const;
    // The table as tab-separated text, as Copy puts it on the clipboard.
    QString TableText() const;
    // A PNG is the chart at kImageScale times its size on screen; an SVG
    // is drawn to scale.
    static constexpr int kImageScale = 2;
    bool SaveImage(const QString& path);

    DistributionChart* Chart() const { return m_chart; }

signals:
    // One set's odds have come.
    void computed();
    // The total to reach was typed, changed or emptied.
    void targetChanged();

private:
    // The window's parts, each made once by the constructor.
    QLayout* MakeShowRow();
    QSplitter* MakeViews();
    QLayout* MakeButtons();
    struct Shown;

    void Compute(Shown& shown);
    void Present(Shown& shown, Odds odds);
    void Refresh();
    void ShowSummary();
    void ShowSummaries();
    void ShowVersus();
    void Redraw();
    void DescribeChart();
    void ScrollToMedian();
    void OnCopy();
    void OnSaveImage();
    QString Tip(int32_t total) const;
    // "at least 15: 57.1200%", with its interval for an estimate.
    QString TargetChance(const Shown& shown, int32_t target) const;
    QString Names() const;
    // A set's name, with its notation where another set has the same name.
    QString Called(const Shown& shown) const;

    CAmbrelDoc& m_document;
    std::vector<std::unique_ptr<Shown>> m_sets;

    QLabel* m_summary;
    QLabel* m_why;
    QLabel* m_versus;
    QTableWidget* m_summaries;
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
