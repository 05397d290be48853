#include "views/panes/AmbrelView.h"

#include <algorithm>
#include <cstring>
#include <climits>

#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include "dialogs/PropertySheet.h"
#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "framework/FieldValidation.h"
#include "framework/gui/ModalHook.h"
#include "framework/gui/QtText.h"
#include "document/UpdateHints.h"
#include "views/panes/ListPrinter.h"
#include "views/windows/LongWorkProgress.h"
#include "views/history/DocumentCommands.h"
#include "views/history/DocumentHistory.h"
#include "views/windows/TestRollCommand.h"

namespace {
constexpr int kColumnWidths[RollListModel::COLUMN_COUNT] = {200, 150, 100};
}

CAmbrelView::CAmbrelView(CAmbrelDoc* document, QWidget* parent) : QWidget(parent), m_document(document), m_model(this)
{
    setObjectName("rollList");
    m_model.SetIcon(QIcon(":/icons/die-six.svg"));

    m_report = new QTreeView;
    m_report->setObjectName("reportView");
    m_report->setRootIsDecorated(false);
    m_report->setUniformRowHeights(true);
    m_report->setItemsExpandable(false);
    m_report->setAllColumnsShowFocus(true);
    m_report->setModel(&m_model);
    m_report->header()->setSectionsClickable(true);
    m_report->header()->setSectionsMovable(false);
    // The last column takes what is left, so the columns fit the pane
    // without a horizontal scroll bar until the pane is made narrower.
    m_report->header()->setStretchLastSection(true);
    m_report->header()->setMinimumSectionSize(40);
    for (int c = 0; c < RollListModel::COLUMN_COUNT; ++c)
        m_report->setColumnWidth(c, kColumnWidths[c]);
    connect(m_report->header(), &QHeaderView::sectionClicked, this, &CAmbrelView::SortByColumn);

    m_icons = new QListView;
    m_icons->setObjectName("iconView");
    m_icons->setModel(&m_model);
    m_icons->setSelectionModel(m_report->selectionModel());
    m_icons->setUniformItemSizes(true);
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWrapping(true);
    // The grid spaces the items; a spacing would only add a blank band
    // above the first row.
    m_icons->setSpacing(0);
    m_icons->setTextElideMode(Qt::ElideRight);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_report), static_cast<QAbstractItemView*>(m_icons)}) {
        view->setAccessibleName(tr("Roll Sets"));
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // F2 renames the item in place; nothing else starts an edit.
        view->setEditTriggers(QAbstractItemView::EditKeyPressed);
        // A right-click edits once the button is up (see eventFilter), the
        // Menu key and Shift+F10 at once.
        view->setContextMenuPolicy(Qt::PreventContextMenu);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    m_model.SetRenameHandler([this](int row, const QString& name) { return RenameItem(row, name); });
    connect(m_report->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CAmbrelView::selectionChanged);

    m_stack = new QStackedWidget;
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_icons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_document->AddView(this);
}

CAmbrelView::~CAmbrelView() { m_document->RemoveView(this); }

QItemSelectionModel* CAmbrelView::SelectionModel() const { return m_report->selectionModel(); }

QAbstractItemView* CAmbrelView::CurrentView() const
{
    return m_stack->currentWidget() == m_report ? static_cast<QAbstractItemView*>(m_report)
                                                : static_cast<QAbstractItemView*>(m_icons);
}

void CAmbrelView::OnInitialUpdate()
{
    OnUpdate(nullptr, HINT_NONE, nullptr);
    if (!m_bColumnsReady)
        SetupList();
}

void CAmbrelView::SetupList()
{
    m_bColumnsReady = 1;
    ShowStyle(m_document->ViewStyle());
    // A document loaded before the first set-up already has its items.
    m_model.RemoveAll();
    InsertAllItems();
}

void CAmbrelView::InsertSetItem(const CAmbrelSet& set)
{
    if (set.m_nListIndex == -1)
        set.m_nListIndex = m_model.rowCount();
    const int row = std::clamp(set.m_nListIndex, 0, m_model.rowCount());
    m_model.InsertItem(row, &set);
    // Every new item is selected; earlier selections stay.
    SelectionModel()->select(m_model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CAmbrelView::InsertAllItems()
{
    // Items go where their sets say, which for a loaded document (or the
    // set-up right after a load) is simply one after another: then the whole
    // document is appended and selected in one step.
    const int first = m_model.rowCount();
    std::vector<const CAmbrelSet*> sets;
    for (int i = 0; i < m_document->Sets().GetCount(); ++i) {
        const CAmbrelSet& set = m_document->Sets()[i];
        if (set.m_nListIndex != -1 && set.m_nListIndex != first + i) {
            for (int j = 0; j < m_document->Sets().GetCount(); ++j)
                InsertSetItem(m_document->Sets()[j]);
            return;
        }
        sets.push_back(&set);
    }
    for (int i = 0; i < static_cast<int>(sets.size()); ++i)
        sets[static_cast<size_t>(i)]->m_nListIndex = first + i;
    m_model.AppendItems(sets);
    if (!sets.empty())
        SelectionModel()->select(QItemSelection(m_model.index(first, 0), m_model.index(m_model.rowCount() - 1, 0)),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CAmbrelView::OnUpdate(View* sender, int hint, const char*)
{
    if (sender == this)
        return;
    switch (hint) {
    case HINT_SET_ADDED:
        if (!m_document->Sets().IsEmpty())
            InsertSetItem(m_document->Sets()[m_document->Sets().GetCount() - 1]);
        FitItemsToNames();
        break;
    case HINT_DOC_CLEARED:
        m_model.RemoveAll();
        m_removedRows.clear();
        break;
    case HINT_SET_DELETED: {
        // Where each item was, for an undo that puts its set back.
        const std::vector<int> rows = m_model.RowsOf(m_document->ChangedSets());
        for (int row : rows)
            m_removedRows[m_model.SetAt(row)] = row;
        m_model.RemoveItems(rows);
        CurrentView()->viewport()->update();
        break;
    }
    case HINT_SETS_ADDED: {
        // Appended and selected together, earlier selections kept, as Add does for one.
        std::vector<std::pair<int, const CAmbrelSet*>> places;
        for (const CAmbrelSet* set : m_document->ChangedSets())
            places.emplace_back(m_model.rowCount() + static_cast<int>(places.size()), set);
        for (const auto& [row, set] : places)
            set->m_nListIndex = row;
        SelectRows(m_model.InsertItems(places), QItemSelectionModel::Select);
        FitItemsToNames();
        break;
    }
    case HINT_SETS_RESTORED: {
        // Back at their rows (or where their list index says), selected alone.
        std::vector<std::pair<int, const CAmbrelSet*>> places;
        for (const CAmbrelSet* set : m_document->ChangedSets()) {
            auto known = m_removedRows.find(set);
            const int row = known != m_removedRows.end() ? known->second : set->m_nListIndex;
            places.emplace_back(row < 0 ? INT_MAX : row, set);
        }
        std::stable_sort(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        SelectRows(m_model.InsertItems(places), QItemSelectionModel::ClearAndSelect);
        FitItemsToNames();
        break;
    }
    case HINT_RESULT:
        // The item shows the total the roll recorded.
        for (const CAmbrelSet* set : m_document->ChangedSets())
            if (const int row = m_model.RowOf(set); row >= 0)
                m_model.SetLastResultText(row, set->m_nLastResult);
        break;
    case HINT_SET_CHANGED:
        for (int row : m_model.RowsOf(m_document->ChangedSets()))
            m_model.RewriteItem(row);
        FitItemsToNames();
        break;
    case HINT_STYLE_CHANGED:
        ShowStyle(m_document->ViewStyle());
        break;
    case HINT_DOC_LOADED:
        m_model.RemoveAll();
        m_removedRows.clear();
        FitItemsToNames();  // before the items come, so that they are laid out once
        InsertAllItems();
        break;
    case HINT_TRANSCRIPT:
        break;  // the list shows nothing of the transcript
    default:
        CurrentView()->viewport()->update();
        break;
    }
}

void CAmbrelView::ShowStyle(int style)
{
    // Only the two low bits choose the style, whatever a file stored.
    m_shownStyle = style & 3;
    emit styleShown(m_shownStyle);
    const bool hadFocus = m_stack->currentWidget() && m_stack->currentWidget()->hasFocus();
    switch (m_shownStyle) {
    case CAmbrelDoc::STYLE_REPORT:
        m_stack->setCurrentWidget(m_report);
        break;
    case CAmbrelDoc::STYLE_LARGE_ICONS:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setIconSize(QSize(32, 32));
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWordWrap(true);
        m_stack->setCurrentWidget(m_icons);
        break;
    case CAmbrelDoc::STYLE_SMALL_ICONS:
    case CAmbrelDoc::STYLE_LIST:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        m_icons->setWordWrap(false);
        m_icons->setFlow(m_shownStyle == CAmbrelDoc::STYLE_LIST ? QListView::TopToBottom : QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_stack->setCurrentWidget(m_icons);
        break;
    }
    FitItemsToNames();
    setFocusProxy(m_stack->currentWidget());
    if (hadFocus)
        m_stack->currentWidget()->setFocus();
}

void CAmbrelView::SelectRows(const std::vector<int>& ascending, QItemSelectionModel::SelectionFlags how)
{
    // One selection of every run of rows: selecting row by row would tell
    // everyone of each row, and re-read the whole selection each time.
    QItemSelection selection;
    for (size_t i = 0; i < ascending.size();) {
        size_t j = i;
        while (j + 1 < ascending.size() && ascending[j + 1] == ascending[j] + 1)
            ++j;
        selection.select(m_model.index(ascending[i], 0), m_model.index(ascending[j], 0));
        i = j + 1;
    }
    if (!selection.isEmpty() || how & QItemSelectionModel::Clear)
        SelectionModel()->select(selection, how | QItemSelectionModel::Rows);
    // The keys go on from the first of them, which comes into view.
    if (!ascending.empty()) {
        const QModelIndex first = m_model.index(ascending.front(), 0);
        SelectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        CurrentView()->scrollTo(first);
    }
}

bool CAmbrelView::HasSelection() const { return SelectionModel()->hasSelection(); }

int CAmbrelView::WidestName(const QFontMetrics& metrics) const
{
    // Measuring 100,000 names one by one costs a fifth of a second, so each
    // name's width is the sum of its characters' widths from a table of the
    // 256 single-byte characters; kerning moves a name by a pixel or two,
    // which the margin around it covers.
    int advance[256];
    for (int c = 0; c < 256; ++c)
        advance[c] = metrics.horizontalAdvance(ToQString(std::string(1, static_cast<char>(c))));
    int widest = 0;
    for (int i = 0; i < m_document->Sets().GetCount(); ++i) {
        // As the name is shown: cut short past kShownNameChars.
        const std::string& name = m_document->Sets()[i].m_strName;
        const size_t length = std::strlen(name.c_str());
        const size_t shown = std::min(length, CAmbrelSet::kShownNameChars);
        int width = shown < length ? advance[0x85] : 0;
        for (size_t k = 0; k < shown; ++k)
            width += advance[static_cast<unsigned char>(name[k])];
        widest = std::max(widest, width);
    }
    return widest;
}

void CAmbrelView::FitItemsToNames(bool namesChanged)
{
    if (m_shownStyle == CAmbrelDoc::STYLE_REPORT) {
        m_model.SetItemSize({});
        return;
    }
    // Every item has the size of the grid (one size for all keeps 100,000
    // items fast), so the grid must fit the widest name, not one item's.
    const QFontMetrics metrics = m_icons->fontMetrics();
    if (namesChanged || m_widestName < 0)
        m_widestName = WidestName(metrics);
    const int widest = m_widestName;
    const int margin = 2 * m_icons->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_icons) + 6;
    if (m_shownStyle == CAmbrelDoc::STYLE_LARGE_ICONS) {
        // As a file manager does: the name wraps under the icon, as many lines as the longest needs.
        const int width = std::clamp(widest + margin, 96, 160);
        const int lines = std::clamp((widest + width - margin - 1) / std::max(1, width - margin), 1, 8);
        const QSize size(width, 32 + 10 + lines * metrics.lineSpacing());
        m_model.SetItemSize(size - QSize(4, 4), true);
        if (m_icons->gridSize() != size)
            m_icons->setGridSize(size);
    } else {
        QSize size(16 + 8 + widest + margin, std::max(16, metrics.height()) + 4);
        // Small icons flow across the pane and never scroll sideways: an item
        // no wider than the pane, its name cut with an ellipsis.
        if (m_shownStyle == CAmbrelDoc::STYLE_SMALL_ICONS)
            size.setWidth(std::max(48, std::min(size.width(), m_icons->viewport()->width() - 2)));
        m_model.SetItemSize(size);
        if (m_icons->gridSize() != size)
            m_icons->setGridSize(size);
    }
}

void CAmbrelView::OnViewStyle(int style)
{
    if (m_document->ViewStyle() == style)
        ShowStyle(style);  // shown again all the same, as a file's odd style is
    else
        Change(new StyleCommand(*m_document, style));
}

void CAmbrelView::Change(QUndoCommand* command)
{
    if (m_history) {
        m_history->Do(command);
    } else {
        command->redo();
        delete command;
    }
}

std::vector<int> CAmbrelView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : SelectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CAmbrelView::WithRollProgress(const std::function<void(LongWorkProgress&)>& roll)
{
    // A set of millions of dice (a file can hold any count) can take a while:
    // after half a second the user sees progress and can stop the roll.
    LongWorkProgress progress(this, tr("Rolling..."));
    m_document->SetProgressObserver([&progress] { return progress.KeepGoing(); });
    roll(progress);
    m_document->SetProgressObserver(nullptr);
}

void CAmbrelView::RollSelectedSets()
{
    WithRollProgress([this](LongWorkProgress& progress) {
        for (int row : SelectedRows()) {
            m_document->RollSet(*m_model.SetAt(row));
            if (!progress.KeepGoing())
                break;
        }
    });
}

void CAmbrelView::RollSetOutsideDocument(CAmbrelSet& set)
{
    WithRollProgress([this, &set](LongWorkProgress&) { m_document->RollOutside(set); });
}

void CAmbrelView::EditFirstSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const CAmbrelSet& set = *m_model.SetAt(rows.front());
    // The sheet edits a copy; the set changes after OK, as one step to undo.
    CAmbrelSet edited;
    edited.SetOptions(set);
    if (EditProperties(edited, this) && !edited.SameOptions(set))
        Change(new EditSetCommand(*m_document, set, edited, tr("Edit %1")));
}

void CAmbrelView::SortByColumn(int column)
{
    if (column < 0 || column >= RollListModel::COLUMN_COUNT)
        return;
    m_model.SortByColumn(column);
}

std::vector<const CAmbrelSet*> CAmbrelView::SelectedSets() const
{
    std::vector<const CAmbrelSet*> sets;
    for (int row : SelectedRows())
        sets.push_back(m_model.SetAt(row));
    return sets;
}

void CAmbrelView::OnDiceDelete() { DeleteSelected(tr("Delete %1")); }

void CAmbrelView::DeleteSelected(const QString& what)
{
    std::vector<const CAmbrelSet*> sets = SelectedSets();
    if (!sets.empty())
        Change(new DeleteSetsCommand(*m_document, std::move(sets), what));
}

void CAmbrelView::OnTestRoll() { RunTestRolls(*m_document, SelectedSets(), this); }

void CAmbrelView::Print(QPrinter* printer) const { ListPrinter::Print(m_model, printer); }

bool CAmbrelView::RenameItem(int row, const QString& name)
{
    const std::string text = FromQString(name);
    if (text.empty())
        return false;  // an emptied name is taken as a change of mind
    if (auto refusal = FieldValidation::CheckMaxChars(text, kMaxNameChars)) {
        Modal::Message(this, tr("Ambrel"), ToQString(*refusal), QMessageBox::Warning);
        return false;
    }
    const CAmbrelSet* set = m_model.SetAt(row);
    if (set->m_strName == text)
        return false;
    CAmbrelSet renamed;
    renamed.SetOptions(*set);
    renamed.m_strName = text;
    Change(new EditSetCommand(*m_document, *set, renamed, tr("Rename %1")));
    return true;
}

bool CAmbrelView::HandleKey(QAbstractItemView* view, QKeyEvent* key)
{
    // Keys the name's editor leaves (Enter, once it has taken the new name)
    // end the edit and do nothing else.
    // (a name's editor is a widget on the view's viewport while it is open).
    const QList<QWidget*> editors = view->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (std::any_of(editors.begin(), editors.end(), [](const QWidget* editor) { return editor->isVisible(); }))
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool menuKey =
        key->key() == Qt::Key_Menu || (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        EditFirstSelected();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        RollSelectedSets();
        return true;
    }
    return false;
}

bool CAmbrelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_report || watched == m_icons) {
        if (event->type() == QEvent::KeyPress)
            return HandleKey(static_cast<QAbstractItemView*>(watched), static_cast<QKeyEvent*>(event));
        return false;
    }
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (!view)
        return false;
    if (event->type() == QEvent::Resize && view == m_icons && m_shownStyle == CAmbrelDoc::STYLE_SMALL_ICONS)
        FitItemsToNames(false);
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The sheet opens after the view has had the release: a sheet opened
        // while the button was down left the view dragging a selection, which
        // the next click on empty space cleared.
        QMetaObject::invokeMethod(this, &CAmbrelView::EditFirstSelected, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Wherever it lands, a double-click rolls every selected set.
            RollSelectedSets();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A click on empty space keeps the selection, so that a double-click
        // there rolls what is selected.
        if (mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier &&
            !view->indexAt(mouse->position().toPoint()).isValid()) {
            view->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    return false;
}
