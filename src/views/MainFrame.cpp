/*
 * Builds the main window around one document shown in two panes, the list of dice sets and the
 * transcript, and routes commands to them. CreateActions registers each command by name, and the
 * menus, tool bar and status bar look them up there, so it has to run first. Keyboard focus
 * decides the active pane, which in turn decides which commands are enabled. The title follows the
 * document's modified state, and closing the window goes through SaveModified, which can keep it
 * open.
 */
#include "views/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "dialogs/AddRollDialog.h"
#include "framework/ModalHook.h"
#include "views/AboutBox.h"
#include "views/AmbrelView.h"
#include "views/ResultView.h"

namespace {

// Where a key's lock state shows on Linux; readable by every user.
QString LockLedState(const QString& led)
{
    // The entries have names such as input3::capslock, with a number that varies, hence the
    // wildcard. The first one that can be opened decides, and any brightness but 0 counts as on.
    // The result is empty when there is no such light, which is neither on nor off.
    const QString leds = "/sys/class/leds";
    for (const QString& entry : QDir(leds).entryList({"*::" + led}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile brightness(leds + "/" + entry + "/brightness");
        if (brightness.open(QIODevice::ReadOnly))
            return brightness.readAll().trimmed() != "0" ? "on" : "off";
    }
    return {};
}

}  // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("mainFrame");
    setWindowIcon(QIcon(":/icons/ambrel.svg"));
    setAcceptDrops(true);

    m_wndSplitter = new QSplitter(Qt::Horizontal);
    m_wndSplitter->setObjectName("splitter");
    m_wndSplitter->setChildrenCollapsible(false);
    // The list view is attached first, so it hears every broadcast first.
    m_listView = new CAmbrelView(&m_document);
    m_resultView = new CResultView(&m_document);
    m_wndSplitter->addWidget(m_listView);
    m_wndSplitter->addWidget(m_resultView);
    // When the window is resized, the list keeps its width and the transcript takes up the
    // difference.
    m_wndSplitter->setStretchFactor(0, 0);
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setSizes({450, 200});
    setCentralWidget(m_wndSplitter);

    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    resize(900, 600);

    m_document.SetModifiedObserver([this](bool) { UpdateTitle(); });
    // Focus that goes to neither pane, or to nothing when another program comes to the front,
    // leaves the active pane as it was. A command picked from a menu or the tool bar therefore
    // still applies to the pane the user was in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && m_listView->isAncestorOf(now))
            SetActivePane(Pane::List);
        else if (now && (now == m_resultView || m_resultView->isAncestorOf(now)))
            SetActivePane(Pane::Transcript);
    });
    connect(m_listView, &CAmbrelView::selectionChanged, this, &CMainFrame::UpdateCommandStates);
    // Cut and Copy depend on the transcript's selection and Paste on the clipboard's text, so a
    // change in either has to refresh the commands.
    connect(m_resultView, &QPlainTextEdit::copyAvailable, this, &CMainFrame::UpdateCommandStates);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommandStates);

    // The lock states are read from files, so they are polled twice a second; the timer belongs to
    // the window and stops with it.
    auto* keyTimer = new QTimer(this);
    connect(keyTimer, &QTimer::timeout, this, &CMainFrame::UpdateKeyStates);
    keyTimer->start(500);

    UpdateTitle();
    UpdateCommandStates();
    m_listView->setFocus();
}

// Members are destroyed before the base class deletes its child widgets. Left to the base class,
// the views would detach from a document that no longer exists. takeCentralWidget gives up the
// splitter, and deleting that deletes both views.
CMainFrame::~CMainFrame()
{
    // The views detach from the document as they go, so they go first.
    delete takeCentralWidget();
}

// Makes an action owned by the window and files it under `name`, which is also its object name.
// The name is a lookup key and is not translated, unlike `text` and `prompt`. A null handler
// leaves the action unconnected, for the caller to wire up later.
QAction* CMainFrame::AddCommand(const QString& name, const QString& text, const QString& prompt,
                                const QString& icon, void (CMainFrame::*handler)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    // A prompt may carry a tool tip after a line feed.
    const QStringList parts = prompt.split('\n');
    // "Create a new document\nNew" gives the status tip "Create a new document" and the tool tip
    // "New". Without a line feed value(1) is an empty string.
    action->setStatusTip(parts.value(0));
    action->setToolTip(parts.value(1));
    // Ambrel's own prompts have no tool-tip part: their buttons show none.
    action->setProperty("showsToolTip", parts.size() > 1);
    if (!icon.isEmpty())
        action->setIcon(QIcon::fromTheme(icon, QIcon(":/icons/" + icon + ".svg")));
    if (handler)
        connect(action, &QAction::triggered, this, handler);
    m_commands[name] = action;
    return action;
}

// Gives null for a name that was not added. The menus, tool bar and UpdateCommandStates use the
// result without a check, so a command renamed in CreateActions must be renamed in their lists
// too.
QAction* CMainFrame::Command(const QString& name) const
{
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : it->second;
}

// Has to come before CreateMenus, CreateToolBar and CreateStatusBar, which fetch these actions by
// name. Most shortcuts work because the action is later put in a menu.
void CMainFrame::CreateActions()
{
    AddCommand("New", tr("&New"), tr("Create a new document\nNew"), "document-new", &CMainFrame::OnFileNewAction)
        ->setShortcut(QKeySequence::New);
    AddCommand("Open", tr("&Open..."), tr("Open an existing document\nOpen"), "document-open", &CMainFrame::OnFileOpen)
        ->setShortcut(QKeySequence::Open);
    AddCommand("Save", tr("&Save"), tr("Save the active document\nSave"), "document-save", &CMainFrame::OnFileSaveAction)
        ->setShortcut(QKeySequence::Save);
    AddCommand("Save As", tr("Save &As..."), tr("Save the active document with a new name\nSave As"), "",
               &CMainFrame::OnFileSaveAsAction);
    AddCommand("Save Transcript As", tr("Save &Transcript As..."),
               tr("Save the transcript of the rolls to a text file\nSave Transcript"), "",
               &CMainFrame::OnSaveTranscriptAs);
    AddCommand("Print", tr("&Print..."), tr("Print the active document\nPrint"), "document-print", &CMainFrame::OnFilePrint)
        ->setShortcut(QKeySequence::Print);
    AddCommand("Print Preview", tr("Print Pre&view"), tr("Display full pages\nPrint Preview"),
               "document-print-preview", &CMainFrame::OnFilePrintPreview);
    AddCommand("Print Setup", tr("P&rint Setup..."), tr("Change the printer and printing options\nPrint Setup"), "",
               &CMainFrame::OnFilePrintSetup);
    AddCommand("Exit", tr("E&xit"), tr("Quit the application; prompts to save documents\nExit"), "",
               &CMainFrame::OnAppExit)
        ->setShortcut(QKeySequence::Quit);

    AddCommand("Undo", tr("&Undo"), tr("Undo the last action\nUndo"), "edit-undo", &CMainFrame::OnEditUndo)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
    AddCommand("Cut", tr("Cu&t"), tr("Cut the selection and put it on the Clipboard\nCut"), "edit-cut", &CMainFrame::OnEditCut)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)});
    AddCommand("Copy", tr("&Copy"), tr("Copy the selection and put it on the Clipboard\nCopy"), "edit-copy", &CMainFrame::OnEditCopy)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    AddCommand("Paste", tr("&Paste"), tr("Insert Clipboard contents\nPaste"), "edit-paste", &CMainFrame::OnEditPaste)
        ->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)});

    AddCommand("Add", tr("&Add"), tr("Add a new Die Roll Set"), "dice-add", &CMainFrame::OnDiceAdd);
    AddCommand("Delete", tr("&Delete"), tr("Delete the currently selected dice set"), "dice-delete",
               &CMainFrame::OnDiceDelete);
    AddCommand("Test Roll", tr("&Test Roll"), tr("Roll this combination 10,000 times and provide statistics."), "",
               &CMainFrame::OnTestRoll);

    AddCommand("Large Icons", tr("&Large Icons"), tr("Show the dice sets using large icons"), "view-list-icons",
               &CMainFrame::OnViewLargeIcons);
    AddCommand("Small Icons", tr("Small &Icons"), tr("Show the dice sets using small icons"), "view-list-small-icons",
               &CMainFrame::OnViewSmallIcons);
    AddCommand("List", tr("List"), tr("Show a list of the dice sets"), "view-list-text", &CMainFrame::OnViewList);
    AddCommand("Detailed List", tr("&Detailed List"), tr("Show a detailed listing of the dice sets"),
               "view-list-details", &CMainFrame::OnViewDetails);

    // This and the status bar's action have no handler: their toggled signals are connected once
    // the bars exist. Checking them here therefore triggers nothing and just matches the bars'
    // initial state.
    QAction* toolbar = AddCommand("Toolbar", tr("&Toolbar"), tr("Show or hide the toolbar\nToggle ToolBar"), "", nullptr);
    toolbar->setCheckable(true);
    toolbar->setChecked(true);
    QAction* statusBarAction =
        AddCommand("Status Bar", tr("&Status Bar"), tr("Show or hide the status bar\nToggle StatusBar"), "", nullptr);
    statusBarAction->setCheckable(true);
    statusBarAction->setChecked(true);

    AddCommand("About", tr("&About Ambrel..."),
               tr("Display program information, version number and copyright\nAbout"), "help-about",
               &CMainFrame::OnAppAbout);

    // The pane keys have no menu item.
    QAction* next = AddCommand("Next Pane", tr("Next Pane"), tr("Switch to the next window pane\nNext Pane"), "",
                               &CMainFrame::OnNextPane);
    next->setShortcut(Qt::Key_F6);
    // With two panes, going back and going forward both lead to the other one, so both keys share
    // a handler.
    QAction* previous = AddCommand("Previous Pane", tr("Previous Pane"),
                                   tr("Switch back to the previous window pane\nPrevious Pane"), "",
                                   &CMainFrame::OnNextPane);
    previous->setShortcut(Qt::SHIFT | Qt::Key_F6);
    // A shortcut works only if its action belongs to a widget. These two are in no menu, so the
    // window itself takes them.
    addAction(next);
    addAction(previous);
}

void CMainFrame::CreateMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    for (const char* name : {"New", "Open", "Save", "Save As", "Save Transcript As"})
        m_fileMenu->addAction(Command(name));
    m_fileMenu->addSeparator();
    for (const char* name : {"Print", "Print Preview", "Print Setup"})
        m_fileMenu->addAction(Command(name));
    m_fileMenu->addSeparator();
    // A fixed set of entries is made once, and UpdateRecentFileMenu afterwards changes just their
    // text, path and visibility. It indexes m_recentActions up to kSize, so the list must be full
    // before the first call below.
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        auto* recent = new QAction(this);
        recent->setObjectName(QString("Recent File %1").arg(i + 1));
        recent->setStatusTip(tr("Open this document"));
        connect(recent, &QAction::triggered, this, [this, recent] {
            // The path is read when the entry is chosen, because the same action stands for
            // different files over time.
            const QString path = recent->data().toString();
            // If SaveModified refuses, the current document and the list stay as they are.
            if (!SaveModified())
                return;
            // A file that could not be opened is dropped from the list, so it is not offered
            // again.
            if (!OpenDocumentFile(path))
                m_recentFiles.Remove(path);
            UpdateRecentFileMenu();
        });
        m_recentActions.push_back(recent);
        m_fileMenu->addAction(recent);
    }
    m_recentSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(Command("Exit"));
    UpdateRecentFileMenu();

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(Command("Undo"));
    edit->addSeparator();
    for (const char* name : {"Cut", "Copy", "Paste"})
        edit->addAction(Command(name));

    QMenu* dice = menuBar()->addMenu(tr("&Dice"));
    dice->addAction(Command("Add"));
    dice->addAction(Command("Delete"));
    dice->addSeparator();
    dice->addAction(Command("Test Roll"));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    for (const char* name : {"Large Icons", "Small Icons", "List", "Detailed List"})
        view->addAction(Command(name));
    view->addSeparator();
    view->addAction(Command("Toolbar"));
    view->addAction(Command("Status Bar"));

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->addAction(Command("About"));
}

void CMainFrame::CreateToolBar()
{
    m_wndToolBar = new QToolBar(tr("Toolbar"), this);
    m_wndToolBar->setObjectName("toolBar");
    m_wndToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_wndToolBar->setMovable(true);
    m_wndToolBar->setFloatable(true);
    m_wndToolBar->setIconSize(QSize(16, 16));
    const std::vector<std::vector<const char*>> groups = {
        {"New", "Open", "Save"},
        {"Cut", "Copy", "Paste"},
        {"Add", "Delete"},
        {"Large Icons", "Small Icons", "List", "Detailed List"},
        {"Print", "About"},
    };
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            m_wndToolBar->addSeparator();
        for (const char* name : groups[g]) {
            QAction* action = Command(name);
            m_wndToolBar->addAction(action);
            // The button exists only after addAction, so the filter is installed here. It goes
            // just on buttons whose prompt had no tool tip part; see eventFilter.
            if (!action->property("showsToolTip").toBool())
                m_wndToolBar->widgetForAction(action)->installEventFilter(this);
        }
    }
    addToolBar(Qt::TopToolBarArea, m_wndToolBar);

    QAction* toggle = Command("Toolbar");
    connect(toggle, &QAction::toggled, m_wndToolBar, &QWidget::setVisible);
    // Keeps the menu's check mark right when the tool bar is shown or hidden by other means than
    // the command. The signal also comes when the whole window is hidden, so its argument is
    // ignored: isHidden is true only if the bar itself was hidden. The two connections do not
    // loop, since setting an unchanged check state emits nothing.
    connect(m_wndToolBar, &QToolBar::visibilityChanged, toggle, [this, toggle](bool) {
        toggle->setChecked(!m_wndToolBar->isHidden());
    });
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    auto* ready = new QLabel(tr("Ready"));
    ready->setObjectName("readyPane");
    // An ordinary widget gives way to status tips while they show; the key panes are permanent and
    // stay visible beside them.
    bar->addWidget(ready, 1);
    const char* keys[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_keyStates[i] = new QLabel;
        m_keyStates[i]->setObjectName(QString(keys[i]) + "Pane");
        // Each pane is as wide as the longest label, so the panes do not shift when a text appears
        // or goes blank.
        m_keyStates[i]->setMinimumWidth(m_keyStates[i]->fontMetrics().horizontalAdvance("SCRL") + 8);
        m_keyStates[i]->setAlignment(Qt::AlignCenter);
        m_keyStates[i]->setFrameShape(QFrame::StyledPanel);
        m_keyStates[i]->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(m_keyStates[i]);
    }
    connect(Command("Status Bar"), &QAction::toggled, bar, &QWidget::setVisible);
    UpdateKeyStates();
}

// The two arrays run in the same order as the panes made in CreateStatusBar, and must be changed
// together with them. A lock whose state cannot be read shows blank, like one that is off.
void CMainFrame::UpdateKeyStates()
{
    const char* keys[] = {"CAP", "NUM", "SCRL"};
    const char* leds[] = {"capslock", "numlock", "scrolllock"};
    for (int i = 0; i < 3; ++i)
        m_keyStates[i]->setText(LockLedState(leds[i]) == "on" ? keys[i] : "");
}

// An action with an empty tool tip falls back to its menu text, which its button would then show.
// Swallowing the event on the buttons this filter was installed on keeps them without one.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && qobject_cast<QToolButton*>(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::SetActivePane(Pane pane)
{
    if (m_activePane == pane)
        return;
    m_activePane = pane;
    UpdateCommandStates();
}

// The Edit commands act on the transcript alone, so with the list active they are greyed even if
// the transcript has a selection; the commands named in the loop are the reverse. Add and the File
// commands are not touched and work from either pane. A disabled action's shortcuts are off as
// well.
void CMainFrame::UpdateCommandStates()
{
    const bool list = m_activePane == Pane::List;
    for (const char* name : {"Delete", "Test Roll", "Large Icons", "Small Icons", "List", "Detailed List"})
        Command(name)->setEnabled(list);
    const bool transcript = !list;
    const bool selection = m_resultView->textCursor().hasSelection();
    Command("Undo")->setEnabled(transcript && m_resultView->document()->isUndoAvailable());
    Command("Cut")->setEnabled(transcript && selection);
    Command("Copy")->setEnabled(transcript && selection);
    const QClipboard* clipboard = QApplication::clipboard();
    Command("Paste")->setEnabled(transcript && clipboard && !clipboard->text().isEmpty());
}

QString CMainFrame::GetTitle() const
{
    return m_pathName.isEmpty() ? tr("Untitled") : QFileInfo(m_pathName).fileName();
}

void CMainFrame::UpdateTitle()
{
    // Qt shows the [*] as an asterisk while the window is marked modified and as nothing
    // otherwise. The title is set first because setWindowModified expects to find that marker in
    // it.
    setWindowTitle(tr("%1[*] - Ambrel").arg(GetTitle()));
    setWindowModified(m_document.IsModified());
}

// Shows one entry for each remembered path and hides the rest. With no paths the first entry stays
// as a disabled place holder.
void CMainFrame::UpdateRecentFileMenu()
{
    const QStringList& paths = m_recentFiles.Paths();
    for (int i = 0; i < RecentFileList::kSize; ++i) {
        QAction* action = m_recentActions[static_cast<size_t>(i)];
        if (i < paths.size()) {
            QString shown = QDir::toNativeSeparators(paths[i]);
            shown.replace("&", "&&");  // an ampersand in a path is not a mnemonic
            // The number is the mnemonic: R&D.amb in first place becomes "&1 R&&D.amb". The path
            // is filled in last, so a percent sign and digit within it are not taken for a marker.
            action->setText(QString("&%1 %2").arg(i + 1).arg(shown));
            // The text has been altered for display, so the action carries the untouched path for
            // opening.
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

// The focus change normally sets the active pane by itself, and the call at the end then returns
// at once because nothing differs.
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

void CMainFrame::OnEditUndo() { m_resultView->undo(); }
void CMainFrame::OnEditCut() { m_resultView->cut(); }
void CMainFrame::OnEditCopy() { m_resultView->copy(); }
void CMainFrame::OnEditPaste() { m_resultView->paste(); }

// Adding works on the document and needs no selected set, so it does not go through the list view
// as Delete and Test Roll do.
void CMainFrame::OnDiceAdd() { RunAddCommand(m_document, this); }
void CMainFrame::OnDiceDelete() { m_listView->OnDiceDelete(); }
void CMainFrame::OnTestRoll() { m_listView->OnTestRoll(); }
void CMainFrame::OnViewLargeIcons() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_LARGE_ICONS); }
void CMainFrame::OnViewSmallIcons() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_SMALL_ICONS); }
void CMainFrame::OnViewList() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_LIST); }
void CMainFrame::OnViewDetails() { m_listView->OnViewStyle(CAmbrelDoc::STYLE_REPORT); }

void CMainFrame::OnAppAbout()
{
    CAboutBox about(this);
    Modal::Exec(&about);
}

// Closing the window, rather than quitting directly, sends Exit through closeEvent and its chance
// to save.
void CMainFrame::OnAppExit() { close(); }

// Ignoring the event keeps the window open when SaveModified returns false.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (SaveModified())
        event->accept();
    else
        event->ignore();
}
