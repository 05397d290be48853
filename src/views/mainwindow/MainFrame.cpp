#include "views/mainwindow/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include "dialogs/AddRollDialog.h"
#include "framework/gui/FileNames.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/WindowPlacement.h"
#include "views/mainwindow/AboutBox.h"
#include "views/panes/AmbrelView.h"
#include "views/panes/ResultView.h"
#include "views/windows/NotationHelpWindow.h"
#include "views/windows/OddsWindow.h"
#include "views/mainwindow/RollBox.h"
#include "views/history/DocumentCommands.h"
#include "views/mainwindow/LockKeyPanes.h"
#include "views/mainwindow/TypedOddsLine.h"
#include "views/mainwindow/RecoveryCopy.h"
#include "views/mainwindow/SetClipboard.h"
#include "views/WindowMemory.h"

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("mainFrame");  // the application's icon is the window's
    setAcceptDrops(true);

    m_wndSplitter = new QSplitter(Qt::Horizontal);
    m_wndSplitter->setObjectName("splitter");
    m_wndSplitter->setChildrenCollapsible(false);
    // The list view is attached first, so it hears every broadcast first.
    m_listView = new CAmbrelView(&m_document);
    m_resultView = new CResultView(&m_document);
    m_wndSplitter->addWidget(m_listView);
    m_wndSplitter->addWidget(m_resultView);
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    // The list's columns (450 pixels together) fit its pane exactly, with
    // room for a vertical scroll bar, so that no horizontal one shows while
    // they fit.
    const int scrollBar =
        m_listView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_listView->ReportView());
    m_wndSplitter->setSizes({450 + 2 * m_listView->ReportView()->frameWidth() + scrollBar, 200});
    setCentralWidget(m_wndSplitter);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    resize(900, 600);

    m_recovery = std::make_unique<RecoveryCopy>(m_document, [this] { return m_pathName; });
    m_recovery->SetProblemHandler([this](const QString& problem) {
        m_recoveryPane->setText(problem);
        m_recoveryPane->setVisible(!problem.isEmpty());
    });
    m_document.SetModifiedObserver([this](bool modified) {
        UpdateTitle();
        m_recovery->ModifiedChanged(modified);
    });
    // The modified mark follows the history: back at the state last saved
    // or opened it goes, past it it comes back.
    m_listView->SetHistory(&m_undo);
    connect(&m_undo, &QUndoStack::indexChanged, this, &CMainFrame::UpdateCommandStates);
    connect(&m_undo, &QUndoStack::cleanChanged, this, &CMainFrame::UpdateCommandStates);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_listView->isAncestorOf(now))
            SetActivePane(Pane::List);
        else if (now && (now == m_resultView || m_resultView->isAncestorOf(now)))
            SetActivePane(Pane::Transcript);
    });
    // A change of many rows may tell of its selection more than once: the
    // commands follow once the event loop turns, not at each telling.
    m_commandStates.setSingleShot(true);
    m_commandStates.setInterval(0);
    connect(&m_commandStates, &QTimer::timeout, this, &CMainFrame::UpdateCommandStates);
    connect(m_listView, &CAmbrelView::selectionChanged, this, &CMainFrame::ScheduleCommandStates);
    connect(m_listView, &CAmbrelView::styleShown, this, &CMainFrame::UpdateStyleChecks);
    connect(m_resultView, &QPlainTextEdit::copyAvailable, this, &CMainFrame::UpdateCommandStates);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);

    UpdateTitle();
    ShowActivePane();
    UpdateCommandStates();
    m_listView->setFocus();
}

CMainFrame::~CMainFrame()
{
    // Nothing the document does from here on is the window's to show or keep.
    m_document.SetModifiedObserver({});
    // The history is cleared as it goes, and must not tell the views that are gone.
    disconnect(&m_undo, nullptr, this, nullptr);
    // Odds windows watch the document, which goes before the window's children do.
    qDeleteAll(findChildren<OddsWindow*>(Qt::FindDirectChildrenOnly));
    // The views detach from the document as they go, so they go first.
    delete takeCentralWidget();
}

QAction* CMainFrame::AddCommand(const QString& name, const QString& text, const QString& prompt, const QString& icon,
                                void (CMainFrame::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    // A prompt may carry a tool tip after a line feed; without one, the
    // command's own name is the tip, so that every button says what it is.
    const QStringList parts = prompt.split('\n');
    action->setStatusTip(parts.value(0));
    QString tip = parts.size() > 1 ? parts[1] : QString(text).remove('&').remove("...");
    action->setToolTip(tip);
    // Ambrel's own icons: asking the desktop's theme first costs a search of
    // hundreds of folders per name at every start.
    if (!icon.isEmpty())
        action->setIcon(QIcon(":/icons/" + icon + ".svg"));
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    return action;
}

namespace {

// Every command: where it is kept, its object name, menu text and prompt (a
// status-bar text and, after a line feed, a tool tip), icon, handler and keys.
struct CommandRow {
    QAction* CMainFrame::Commands::*slot;
    const char* name;
    const char* text;
    const char* prompt;
    const char* icon;
    void (CMainFrame::*handler)();
    QList<QKeySequence> keys;
};

}  // namespace

void CMainFrame::CreateActions()
{
    using C = Commands;
    using K = QKeySequence;
    // clang-format off
    const CommandRow commands[] = {
        {&C::fileNew, "New", QT_TR_NOOP("&New"), QT_TR_NOOP("Create a new document\nNew"), "document-new", &CMainFrame::OnFileNewAction, {K::New}},
        {&C::newFromTemplate, "New from Template", QT_TR_NOOP("New from Te&mplate..."),
         QT_TR_NOOP("Start a document from the ready sets of a game system\nNew from Template"), "",
         &CMainFrame::OnFileNewFromTemplate, {}},
        {&C::open, "Open", QT_TR_NOOP("&Open..."), QT_TR_NOOP("Open an existing document\nOpen"), "document-open", &CMainFrame::OnFileOpen, {K::Open}},
        {&C::save, "Save", QT_TR_NOOP("&Save"), QT_TR_NOOP("Save the active document\nSave"), "document-save", &CMainFrame::OnFileSaveAction, {K::Save}},
        {&C::saveAs, "Save As", QT_TR_NOOP("Save &As..."), QT_TR_NOOP("Save the active document with a new name\nSave As"), "",
         &CMainFrame::OnFileSaveAsAction, {}},
        {&C::saveTranscriptAs, "Save Transcript As", QT_TR_NOOP("Save &Transcript As..."),
         QT_TR_NOOP("Save the transcript of the rolls to a text file\nSave Transcript"), "", &CMainFrame::OnSaveTranscriptAs, {}},
        {&C::print, "Print", QT_TR_NOOP("&Print..."), QT_TR_NOOP("Print the active document\nPrint"), "document-print", &CMainFrame::OnFilePrint,
         {K::Print}},
        {&C::printPreview, "Print Preview", QT_TR_NOOP("Print Pre&view"), QT_TR_NOOP("Display full pages\nPrint Preview"),
         "document-print-preview", &CMainFrame::OnFilePrintPreview, {}},
        {&C::printSetup, "Print Setup", QT_TR_NOOP("P&rint Setup..."), QT_TR_NOOP("Change the printer and printing options\nPrint Setup"), "",
         &CMainFrame::OnFilePrintSetup, {}},
        {&C::exit, "Exit", QT_TR_NOOP("E&xit"), QT_TR_NOOP("Quit the application; prompts to save documents\nExit"), "", &CMainFrame::OnAppExit,
         {K::Quit}},
        {&C::undo, "Undo", QT_TR_NOOP("&Undo"), QT_TR_NOOP("Undo the last action\nUndo"), "edit-undo", &CMainFrame::OnEditUndo,
         {K(Qt::CTRL | Qt::Key_Z), K(Qt::ALT | Qt::Key_Backspace)}},
        {&C::redo, "Redo", QT_TR_NOOP("&Redo"), QT_TR_NOOP("Redo the previously undone action\nRedo"), "edit-redo", &CMainFrame::OnEditRedo,
         {K(Qt::CTRL | Qt::Key_Y), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {&C::cut, "Cut", QT_TR_NOOP("Cu&t"), QT_TR_NOOP("Cut the selection and put it on the Clipboard\nCut"), "edit-cut", &CMainFrame::OnEditCut,
         {K(Qt::CTRL | Qt::Key_X), K(Qt::SHIFT | Qt::Key_Delete)}},
        {&C::copy, "Copy", QT_TR_NOOP("&Copy"), QT_TR_NOOP("Copy the selection and put it on the Clipboard\nCopy"), "edit-copy",
         &CMainFrame::OnEditCopy, {K(Qt::CTRL | Qt::Key_C), K(Qt::CTRL | Qt::Key_Insert)}},
        {&C::paste, "Paste", QT_TR_NOOP("&Paste"), QT_TR_NOOP("Insert Clipboard contents\nPaste"), "edit-paste", &CMainFrame::OnEditPaste,
         {K(Qt::CTRL | Qt::Key_V), K(Qt::SHIFT | Qt::Key_Insert)}},
        {&C::add, "Add", QT_TR_NOOP("&Add"), QT_TR_NOOP("Add a new Die Roll Set"), "dice-add", &CMainFrame::OnDiceAdd, {}},
        {&C::diceDelete, "Delete", QT_TR_NOOP("&Delete"), QT_TR_NOOP("Delete the currently selected dice set"), "dice-delete",
         &CMainFrame::OnDiceDelete, {K::Delete}},
        {&C::roll, "Roll", QT_TR_NOOP("&Roll"), QT_TR_NOOP("Roll the selected dice sets into the transcript"), "dice-roll", &CMainFrame::OnDiceRoll,
         {K(Qt::Key_F5)}},
        {&C::testRoll, "Test Roll", QT_TR_NOOP("&Test Roll"), QT_TR_NOOP("Roll this combination 10,000 times and provide statistics."), "",
         &CMainFrame::OnTestRoll, {}},
        {&C::odds, "Odds", QT_TR_NOOP("&Odds..."), QT_TR_NOOP("Show the odds of every total of the selected dice sets, side by side"), "dice-odds",
         &CMainFrame::OnDiceOdds, {K(Qt::CTRL | Qt::Key_D)}},
        {&C::largeIcons, "Large Icons", QT_TR_NOOP("&Large Icons"), QT_TR_NOOP("Show the dice sets using large icons"), "view-list-icons",
         &CMainFrame::OnViewLargeIcons, {}},
        {&C::smallIcons, "Small Icons", QT_TR_NOOP("Small &Icons"), QT_TR_NOOP("Show the dice sets using small icons"), "view-list-small-icons",
         &CMainFrame::OnViewSmallIcons, {}},
        {&C::list, "List", QT_TR_NOOP("List"), QT_TR_NOOP("Show a list of the dice sets"), "view-list-text", &CMainFrame::OnViewList, {}},
        {&C::detailedList, "Detailed List", QT_TR_NOOP("&Detailed List"), QT_TR_NOOP("Show a detailed listing of the dice sets"),
         "view-list-details", &CMainFrame::OnViewDetails, {}},
        {&C::sortByName, "Sort By Name", QT_TR_NOOP("&Name"), QT_TR_NOOP("Sort the dice sets by their names"), "", nullptr, {}},
        {&C::sortByNotation, "Sort By Notation", QT_TR_NOOP("N&otation"), QT_TR_NOOP("Sort the dice sets by their notation"), "", nullptr, {}},
        {&C::sortByLastResult, "Sort By Last Result", QT_TR_NOOP("&Last Result"), QT_TR_NOOP("Sort the dice sets by their last results"), "",
         nullptr, {}},
        {&C::toolbar, "Toolbar", QT_TR_NOOP("&Toolbar"), QT_TR_NOOP("Show or hide the toolbar\nToggle ToolBar"), "", nullptr, {}},
        {&C::statusBar, "Status Bar", QT_TR_NOOP("&Status Bar"), QT_TR_NOOP("Show or hide the status bar\nToggle StatusBar"), "", nullptr, {}},
        {&C::notationHelp, "Dice Notation", QT_TR_NOOP("Dice &Notation"), QT_TR_NOOP("Show how to type dice, with examples to roll\nDice Notation"),
         "", &CMainFrame::OnHelpNotation, {K::HelpContents}},
        {&C::about, "About", QT_TR_NOOP("&About Ambrel..."), QT_TR_NOOP("Display program information, version number and copyright\nAbout"),
         "help-about", &CMainFrame::OnAppAbout, {}},
        // The pane keys and the Roll box's key have no menu item.
        {&C::nextPane, "Next Pane", QT_TR_NOOP("Next Pane"), QT_TR_NOOP("Switch to the next window pane\nNext Pane"), "", &CMainFrame::OnNextPane,
         {K(Qt::Key_F6)}},
        {&C::previousPane, "Previous Pane", QT_TR_NOOP("Previous Pane"), QT_TR_NOOP("Switch back to the previous window pane\nPrevious Pane"), "",
         &CMainFrame::OnNextPane, {K(Qt::SHIFT | Qt::Key_F6)}},
        {&C::rollBox, "Roll Box", QT_TR_NOOP("Roll Box"), QT_TR_NOOP("Type dice to roll, such as 3d6+2"), "", nullptr, {K(Qt::CTRL | Qt::Key_L)}},
    };
    // clang-format on
    for (const CommandRow& row : commands) {
        QAction* action = AddCommand(row.name, tr(row.text), tr(row.prompt), row.icon, row.handler);
        action->setShortcuts(row.keys);
        m_commands.*row.slot = action;
    }
    WireCommands();
}

void CMainFrame::WireCommands()
{
    const Commands& c = m_commands;
    // The list pane's own Delete key deletes; elsewhere the key stays the text's.
    c.diceDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_listView->addAction(c.diceDelete);
    // The style shown is checked, in the menu and on the tool bar.
    auto* styles = new QActionGroup(this);
    for (QAction* style : {c.largeIcons, c.smallIcons, c.list, c.detailedList}) {
        style->setCheckable(true);
        styles->addAction(style);
    }
    const std::pair<QAction*, int> sorts[] = {{c.sortByName, RollListModel::COL_NAME},
                                              {c.sortByNotation, RollListModel::COL_NOTATION},
                                              {c.sortByLastResult, RollListModel::COL_LAST_RESULT}};
    for (const auto& [action, column] : sorts)
        connect(action, &QAction::triggered, this, [this, sortBy = column] { m_listView->SortByColumn(sortBy); });
    for (QAction* shown : {c.toolbar, c.statusBar}) {
        shown->setCheckable(true);
        shown->setChecked(true);
    }
    addActions({c.nextPane, c.previousPane, c.rollBox});
}

void CMainFrame::CreateMenus()
{
    const Commands& c = m_commands;
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->addActions({c.fileNew, c.newFromTemplate, c.open, c.save, c.saveAs, c.saveTranscriptAs});
    m_fileMenu->addSeparator();
    m_fileMenu->addActions({c.print, c.printPreview, c.printSetup});
    m_fileMenu->addSeparator();
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QString("Recent File %1").arg(i + 1));
        recent->setStatusTip(tr("Open this document"));
        connect(recent, &QAction::triggered, this, [this, recent] {
            const QString path = recent->data().toString();
            if (!SaveModified())
                return;
            if (!OpenDocumentFile(path))
                m_recentFiles.Remove(path);
            UpdateRecentFileMenu();
        });
        m_recentActions.push_back(recent);
        m_fileMenu->addAction(recent);
    }
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(c.exit);
    UpdateRecentFileMenu();

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addActions({c.undo, c.redo});
    edit->addSeparator();
    edit->addActions({c.cut, c.copy, c.paste});

    QMenu* dice = menuBar()->addMenu(tr("&Dice"));
    dice->addActions({c.add, c.diceDelete});
    dice->addSeparator();
    dice->addActions({c.roll, c.testRoll, c.odds});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addActions({c.largeIcons, c.smallIcons, c.list, c.detailedList});
    view->addSeparator();
    QMenu* sortBy = view->addMenu(tr("S&ort By"));
    sortBy->addActions({c.sortByName, c.sortByNotation, c.sortByLastResult});
    view->addSeparator();
    view->addActions({c.toolbar, c.statusBar});

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(c.notationHelp);
    help->addSeparator();
    help->addAction(c.about);
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(tr("Toolbar"), this);
    m_wndToolBar->setObjectName("toolBar");
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setIconSize(QSize(16, 16));
    const Commands& c = m_commands;
    const std::vector<std::vector<QAction*>> groups = {
        {c.fileNew, c.open, c.save},
        {c.cut, c.copy, c.paste},
        {c.add, c.diceDelete, c.roll, c.odds},
        {c.largeIcons, c.smallIcons, c.list, c.detailedList},
        {c.print, c.about},
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            m_wndToolBar->addSeparator();
        for (QAction* action : groups[g])
            m_wndToolBar->addAction(action);
    }
    m_wndToolBar->addSeparator();
    m_rollBox = new RollBox;
    m_wndToolBar->addWidget(m_rollBox);
    connect(c.rollBox, &QAction::triggered, this, [this] {
        m_rollBox->Edit()->setFocus(Qt::ShortcutFocusReason);
        m_rollBox->Edit()->selectAll();
    });
    connect(m_rollBox, &RollBox::rollRequested, this, &CMainFrame::RollTyped);
    connect(m_rollBox, &RollBox::addRequested, this, [this](const AddRollValues& values) {
        if (auto kept = AskNewRollSet(this, values))
            AddSets({kept->MakeSet()}, tr("Add %1"));
    });
    connect(m_rollBox, &RollBox::problemChanged, this, [this](const QString& problem) {
        if (problem.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(problem);
    });
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    QAction* toggle = c.toolbar;
    connect(toggle, &QAction::toggled, m_wndToolBar, &QWidget::setVisible);
    connect(m_wndToolBar, &QToolBar::visibilityChanged, toggle,
            [this, toggle](bool) { toggle->setChecked(!m_wndToolBar->isHidden()); });
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    auto* ready = new QLabel(tr("Ready"));
    ready->setObjectName("readyPane");
    bar->addWidget(ready, 1);
    // Odds as you type: gone, with the rest of the bar's panes, while the
    // Roll box says why its text does not read.
    m_typedOdds = new TypedOddsLine;
    bar->addWidget(m_typedOdds);
    m_typedOdds->SetTargetSource([this]() -> std::optional<int32_t> {
        for (const OddsWindow* window : findChildren<OddsWindow*>(Qt::FindDirectChildrenOnly))
            if (const std::optional<int32_t> target = window->Target())
                return target;
        return std::nullopt;
    });
    connect(m_rollBox, &RollBox::typed, m_typedOdds, &TypedOddsLine::Follow);
    // Stays while unsaved changes are not being kept: a passing message does
    // not hide a permanent pane.
    m_recoveryPane = new QLabel;
    m_recoveryPane->setObjectName("recoveryPane");
    m_recoveryPane->hide();
    bar->addPermanentWidget(m_recoveryPane);
    new LockKeyPanes(bar);
    connect(m_commands.statusBar, &QAction::toggled, bar, &QWidget::setVisible);
}

void CMainFrame::SetActivePane(Pane pane)
{
    if (m_activePane == pane)
        return;
    m_activePane = pane;
    ShowActivePane();
    UpdateCommandStates();
}

void CMainFrame::ShowActivePane()
{
    // The active pane has a frame in the selection colour; the other one
    // draws its selection in the style's inactive colour, as a window does
    // that does not have the focus.
    const auto show = [](QAbstractScrollArea* area, bool active) {
        QPalette palette = area->parentWidget() ? area->parentWidget()->palette() : QApplication::palette();
        if (active) {
            palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::Highlight));
        } else {
            for (auto group : {QPalette::Active, QPalette::Inactive}) {
                palette.setColor(group, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Midlight));
                palette.setColor(group, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
            }
        }
        area->setPalette(palette);
        area->setFrameShape(active ? QFrame::Box : QFrame::StyledPanel);
        area->setFrameShadow(active ? QFrame::Plain : QFrame::Sunken);
    };
    const bool list = m_activePane == Pane::List;
    show(m_listView->ReportView(), list);
    show(m_listView->IconView(), list);
    show(m_resultView, !list);
}

void CMainFrame::ScheduleCommandStates()
{
    if (!m_commandStates.isActive())
        m_commandStates.start();
}

void CMainFrame::UpdateCommandStates()
{
    m_commandStates.stop();
    const Commands& c = m_commands;
    const bool list = m_activePane == Pane::List;
    for (QAction* action : {c.diceDelete, c.testRoll, c.largeIcons, c.smallIcons, c.list, c.detailedList, c.sortByName,
                            c.sortByNotation, c.sortByLastResult})
        action->setEnabled(list);
    const QClipboard* clipboard = QApplication::clipboard();
    if (list) {
        // The list's Edit commands work on the sets, and name what they undo.
        c.undo->setEnabled(m_undo.canUndo());
        c.undo->setText(m_undo.canUndo() ? tr("&Undo %1").arg(m_undo.undoText()) : tr("&Undo"));
        c.redo->setEnabled(m_undo.canRedo());
        c.redo->setText(m_undo.canRedo() ? tr("&Redo %1").arg(m_undo.redoText()) : tr("&Redo"));
        const bool selection = m_listView->HasSelection();
        c.cut->setEnabled(selection);
        c.copy->setEnabled(selection);
        c.paste->setEnabled(clipboard && SetClipboard::MayPaste(clipboard->mimeData()));
    } else {
        const bool selection = m_resultView->textCursor().hasSelection();
        c.undo->setEnabled(m_resultView->document()->isUndoAvailable());
        c.undo->setText(tr("&Undo"));
        c.redo->setEnabled(false);
        c.redo->setText(tr("&Redo"));
        c.cut->setEnabled(selection);
        c.copy->setEnabled(selection);
        c.paste->setEnabled(clipboard && !clipboard->text().isEmpty());
    }
    c.roll->setEnabled(m_listView->HasSelection());
    c.odds->setEnabled(list && m_listView->HasSelection());
}

QString CMainFrame::GetTitle() const
{
    return m_pathName.isEmpty() ? tr("Untitled") : FileNames::Shown(FileNames::FileName(m_pathName));
}

void CMainFrame::UpdateTitle()
{
    setWindowTitle(tr("%1[*] - Ambrel").arg(GetTitle()));
    setWindowModified(m_document.IsModified());
}

void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& paths = m_recentFiles.Paths();
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        QAction* action = m_recentActions[static_cast<size_t>(i)];
        if (i < paths.size()) {
            QString shown = QDir::toNativeSeparators(FileNames::Shown(paths[i]));
            shown.replace("&", "&&");  // an ampersand in a path is not a mnemonic
            action->setText(QString("&%1 %2").arg(i + 1).arg(shown));
            action->setData(paths[i]);
            action->setEnabled(true);
            action->setVisible(true);
        } else if (i == 0 && paths.isEmpty()) {
            // The place holder, greyed, until a file has been used.
            action->setText(tr("Recent File"));
            action->setData(QString());
            action->setEnabled(false);
            action->setVisible(true);
        } else {
            action->setVisible(false);
        }
    }
}

void CMainFrame::OnNextPane()
{
    const Pane target = m_activePane == Pane::List ? Pane::Transcript : Pane::List;
    if (target == Pane::Transcript)
        m_resultView->setFocus(Qt::OtherFocusReason);
    else
        m_listView->setFocus(Qt::OtherFocusReason);
    // A window without the keyboard focus hears of no focus change: follow by hand.
    SetActivePane(target);
}

void CMainFrame::OnEditUndo()
{
    if (m_activePane == Pane::List)
        m_undo.undo();
    else
        m_resultView->undo();
}

void CMainFrame::OnEditRedo()
{
    if (m_activePane == Pane::List)
        m_undo.redo();
}

void CMainFrame::OnEditCut()
{
    if (m_activePane != Pane::List) {
        m_resultView->cut();
        return;
    }
    OnEditCopy();
    m_listView->DeleteSelected(tr("Cut %1"));
}

void CMainFrame::OnEditCopy()
{
    if (m_activePane != Pane::List) {
        m_resultView->copy();
        return;
    }
    if (const auto sets = m_listView->SelectedSets(); !sets.empty())
        QApplication::clipboard()->setMimeData(SetClipboard::Copy(sets));
}

void CMainFrame::OnEditPaste()
{
    if (m_activePane != Pane::List) {
        m_resultView->paste();
        return;
    }
    SetClipboard::Pasted pasted = SetClipboard::Read(QApplication::clipboard()->mimeData());
    if (!pasted.error.isEmpty()) {
        Modal::Message(this, tr("Ambrel"), pasted.error, QMessageBox::Warning);
        return;
    }
    if (!pasted.sets.empty())
        AddSets(std::move(pasted.sets), tr("Paste %1"));
}

void CMainFrame::AddSets(std::vector<CAmbrelSet> sets, const QString& what)
{
    m_undo.Do(new AddSetsCommand(m_document, std::move(sets), what));
}

void CMainFrame::OnDiceAdd()
{
    if (auto values = AskNewRollSet(this))
        AddSets({values->MakeSet()}, tr("Add %1"));
}
void CMainFrame::OnDiceDelete() { m_listView->OnDiceDelete(); }
void CMainFrame::OnTestRoll() { m_listView->OnTestRoll(); }
void CMainFrame::OnDiceRoll() { m_listView->RollSelectedSets(); }

void CMainFrame::OnDiceOdds()
{
    const std::vector<const CAmbrelSet*> sets = m_listView->SelectedSets();
    if (sets.empty())
        return;
    // The chart tells so many sets apart, and no more.
    if (sets.size() > OddsWindow::kMostSets) {
        Modal::Message(this, tr("Ambrel"),
                       tr("Select at most %1 sets to compare their odds; %2 are selected.")
                           .arg(OddsWindow::kMostSets)
                           .arg(sets.size()),
                       QMessageBox::Information);
        return;
    }
    auto* window = new OddsWindow(m_document, sets, this);
    connect(window, &OddsWindow::targetChanged, m_typedOdds, &TypedOddsLine::Refresh);
    connect(window, &QObject::destroyed, m_typedOdds, &TypedOddsLine::Refresh, Qt::QueuedConnection);
    WindowPlacement::CentreOn(window, this);
    window->show();
    // Its keys are its own at once (Escape closes it), with a window manager or without.
    window->raise();
    window->activateWindow();
}

void CMainFrame::RollTyped(const AddRollValues& values)
{
    // A roll of what was typed leaves the document and its sets alone.
    CAmbrelSet set = values.MakeSet();
    m_listView->RollSetOutsideDocument(set);
}
void CMainFrame::OnViewLargeIcons() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_LARGE_ICONS); }
void CMainFrame::OnViewSmallIcons() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_SMALL_ICONS); }
void CMainFrame::OnViewList() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_LIST); }
void CMainFrame::OnViewDetails() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_REPORT); }

void CMainFrame::UpdateStyleChecks()
{
    const Commands& c = m_commands;
    QAction* const byStyle[] = {c.largeIcons, c.detailedList, c.smallIcons, c.list};  // by style number
    byStyle[m_listView->ShownStyle() & 3]->setChecked(true);
}

void CMainFrame::OnHelpNotation()
{
    // One page, shown again where it is.
    auto* page = findChild<NotationHelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!page) {
        page = new NotationHelpWindow(this);
        // An example goes into the Roll box, ready for Enter.
        connect(page, &NotationHelpWindow::exampleChosen, this, [this](const QString& notation) {
            activateWindow();
            m_rollBox->Put(notation);
        });
        WindowPlacement::CentreOn(page, this);
    }
    page->show();
    page->raise();
    page->activateWindow();
}

void CMainFrame::OnAppAbout()
{
    CAboutBox about(this);
    Modal::Exec(&about);
}

void CMainFrame::OnAppExit() { close(); }

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!SaveModified()) {
        event->ignore();
        return;
    }
    WindowMemory::SaveMainWindow(*this, *m_wndSplitter, *m_listView->ReportView()->header());
    event->accept();
}

void CMainFrame::RestoreLayout()
{
    WindowMemory::RestoreMainWindow(*this, *m_wndSplitter, *m_listView->ReportView()->header());
}
