#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <QTimer>
#include <QUndoStack>
#include <memory>
#include <optional>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/DocumentFile.h"
#include "views/history/DocumentHistory.h"
#include "views/mainwindow/RecentFileList.h"

class CAmbrelView;
class CResultView;
class QAction;
class QLabel;
class QMenu;
class QSplitter;
class RecoveryCopy;
class QToolBar;
class RollBox;
class TypedOddsLine;

// The main window: menus, tool bar, status bar and the two panes, the roll
// list on the left and the transcript on the right. It owns the one document
// and runs its file cycle: New, Open, Save, recent files and dropped files.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum class Pane { List, Transcript };

    // Every command of the window: a menu item, a tool-bar button or a key.
    struct Commands {
        QAction* fileNew;
        QAction* newFromTemplate;
        QAction* open;
        QAction* save;
        QAction* saveAs;
        QAction* saveTranscriptAs;
        QAction* print;
        QAction* printPreview;
        QAction* printSetup;
        QAction* exit;
        QAction* undo;
        QAction* redo;
        QAction* cut;
        QAction* copy;
        QAction* paste;
        QAction* add;
        QAction* diceDelete;
        QAction* roll;
        QAction* testRoll;
        QAction* odds;
        QAction* largeIcons;
        QAction* smallIcons;
        QAction* list;
        QAction* detailedList;
        QAction* sortByName;
        QAction* sortByNotation;
        QAction* sortByLastResult;
        QAction* toolbar;
        QAction* statusBar;
        QAction* notationHelp;
        QAction* about;
        QAction* nextPane;
        QAction* previousPane;
        QAction* rollBox;
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CAmbrelDoc& GetDocument() { return m_document; }
    CAmbrelView* GetListView() const { return m_listView; }
    CResultView* GetResultView() const { return m_resultView; }
    QToolBar* GetToolBar() const { return m_wndToolBar; }
    TypedOddsLine* GetTypedOdds() const { return m_typedOdds; }
    RollBox* GetRollBox() const { return m_rollBox; }

    const Commands& GetCommands() const { return m_commands; }

    // The document cycle. Each returns false when it did not happen.
    bool OnFileNew();
    bool OpenDocumentFile(const QString& path);
    bool OnFileSave();
    bool OnFileSaveAs();
    // The full path of the open file; empty for an untitled document.
    QString GetPathName() const { return m_pathName; }
    // "Untitled" or the file's name.
    QString GetTitle() const;

    // Asks "Save changes to ...?" when the document is modified; false to cancel.
    bool SaveModified();

    Pane ActivePane() const { return m_activePane; }
    void SetActivePane(Pane pane);

    // Sends the initial update to both views, as after New and Open.
    void InitialUpdate();

    const RecentFileList& RecentFiles() const { return m_recentFiles; }

    // Takes sets saved from a window that did not close normally, as a
    // modified document of `originalPath` ("" for an untitled one); false,
    // with the document as it was, when the bytes are not a document.
    bool Recover(const QByteArray& bytes, const QString& originalPath);
    const RecoveryCopy& Recovery() const { return *m_recovery; }

    // Takes the place, size, splitter and columns the last window closed had
    // (when the program remembers them: WindowMemory).
    void RestoreLayout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    // What the commands do beyond their handlers: groups, checks and contexts.
    void WireCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QAction* AddCommand(const QString& name, const QString& text, const QString& prompt, const QString& icon,
                        void (CMainFrame::*handler)());
    void UpdateStyleChecks();
    void ShowActivePane();
    void UpdateCommandStates();
    void ScheduleCommandStates();
    void UpdateTitle();
    void UpdateRecentFileMenu();

    void OnFileOpen();
    void OnFileSaveAsAction();
    void OnFileSaveAction();
    void OnFileNewAction();
    // Starts an untitled document from one of the ready documents.
    void OnFileNewFromTemplate();
    void OnSaveTranscriptAs();
    void OnFilePrint();
    void OnFilePrintPreview();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnEditUndo();
    void OnEditRedo();
    void AddSets(std::vector<CAmbrelSet> sets, const QString& what);
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnDiceAdd();
    void OnDiceDelete();
    void OnTestRoll();
    void OnDiceRoll();
    void OnDiceOdds();
    void RollTyped(const AddRollValues& values);
    void OnViewLargeIcons();
    void OnViewSmallIcons();
    void OnViewList();
    void OnViewDetails();
    void OnNextPane();
    void OnAppAbout();
    void OnHelpNotation();
    void PrintActivePane(QPrinter* printer);
    bool SaveTo(const QString& path);
    // "Failed to open document." and the like, with the file and the reason below.
    void ShowFileError(const DocumentFile::Outcome& outcome, const QString& path);
    // What a file with options of a newer Ambrel means for the user.
    QString NewerOptionsText() const;
    // Asks to put back the sets from before a save that was killed while
    // writing over the file, and does; false when not asked to, or it failed.
    bool OfferRestore(const DocumentFile::Outcome& interrupted, const QString& path);

    CAmbrelDoc m_document;
    // Every change of the document since it was opened or made, to undo.
    DocumentHistory m_undo{m_document};
    QString m_pathName;
    // The file as it was when last opened or saved here, to notice another
    // program's change before a save overwrites it.
    std::optional<DocumentFile::FileStamp> m_fileStamp;
    Pane m_activePane = Pane::List;
    QSplitter* m_wndSplitter;
    CAmbrelView* m_listView;
    CResultView* m_resultView;
    QToolBar* m_wndToolBar = nullptr;
    RollBox* m_rollBox = nullptr;
    TypedOddsLine* m_typedOdds = nullptr;
    QMenu* m_fileMenu = nullptr;
    std::vector<QAction*> m_recentActions;
    Commands m_commands{};
    std::unique_ptr<QPrinter> m_printer;
    // Unsaved sets kept where a start after a crash finds them.
    std::unique_ptr<RecoveryCopy> m_recovery;
    QLabel* m_recoveryPane = nullptr;
    QTimer m_commandStates;
    RecentFileList m_recentFiles;
};
