#pragma once

#include <QItemSelectionModel>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "framework/Document.h"
#include "views/panes/RollListModel.h"

class CAmbrelDoc;
class CAmbrelSet;
class QAbstractItemView;
class LongWorkProgress;
class QFontMetrics;
class QKeyEvent;
class QListView;
class QPrinter;
class QStackedWidget;
class QTreeView;
class QUndoCommand;
class DocumentHistory;

// The roll list: the left pane. One item per roll set, shown in one of four
// display styles by two Qt views that share one model and one selection:
// a tree view for the report style, a list view for the three others.
class CAmbrelView : public QWidget, public View {
    Q_OBJECT
public:
    explicit CAmbrelView(CAmbrelDoc* document, QWidget* parent = nullptr);
    ~CAmbrelView() override;

    // After every New and Open; the first call also sets the list up.
    void OnInitialUpdate();
    void OnUpdate(View* sender, int hint, const char* payload) override;

    // Commands of the list pane.
    void OnViewStyle(int style);
    void OnDiceDelete();
    // Deletes the selected sets as one step named `what` ("Delete %1", "Cut %1").
    void DeleteSelected(const QString& what);
    std::vector<const CAmbrelSet*> SelectedSets() const;
    // Changes to the document go on this history, to be undone.
    void SetHistory(DocumentHistory* history) { m_history = history; }
    void OnTestRoll();
    void RollSelectedSets();
    // Rolls a set that is not the document's (typed in the Roll box) into the
    // transcript, with the same progress and way to stop as any roll.
    void RollSetOutsideDocument(CAmbrelSet& set);
    void EditFirstSelected();
    void SortByColumn(int column);

    // Prints the items as a table of name, notation and last result.
    void Print(QPrinter* printer) const;

    // The rows of the selected items, top to bottom.
    std::vector<int> SelectedRows() const;
    bool HasSelection() const;

    RollListModel* Model() { return &m_model; }
    QItemSelectionModel* SelectionModel() const;
    QTreeView* ReportView() const { return m_report; }
    QListView* IconView() const { return m_icons; }
    // The Qt view that shows the current style.
    QAbstractItemView* CurrentView() const;
    int ShownStyle() const { return m_shownStyle; }

signals:
    void selectionChanged();
    // The display style now shown (a CAmbrelDoc::ViewStyle).
    void styleShown(int style);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // F2's edit of a name: refused (false) when empty or too long, with the
    // property sheet's message for the latter.
    bool RenameItem(int row, const QString& name);
    bool HandleKey(QAbstractItemView* view, QKeyEvent* key);
    // Makes a change through the undo history (or at once, without one).
    void Change(QUndoCommand* command);
    void WithRollProgress(const std::function<void(LongWorkProgress&)>& roll);
    void SetupList();
    void InsertSetItem(const CAmbrelSet& set);
    void SelectRows(const std::vector<int>& ascending, QItemSelectionModel::SelectionFlags how);
    void InsertAllItems();
    void ShowStyle(int style);
    // `namesChanged` false: only the pane's size changed, the widest name did not.
    void FitItemsToNames(bool namesChanged = true);
    int WidestName(const QFontMetrics& metrics) const;

    CAmbrelDoc* m_document;
    int m_bColumnsReady = 0;
    int m_shownStyle = -1;
    RollListModel m_model;
    QStackedWidget* m_stack;
    QTreeView* m_report;
    QListView* m_icons;
    DocumentHistory* m_history = nullptr;
    int m_widestName = -1;  // in pixels, as last measured
    // The rows that the items of deleted sets had.
    std::map<const CAmbrelSet*, int> m_removedRows;
};
