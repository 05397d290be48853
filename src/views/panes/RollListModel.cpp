#include "views/panes/RollListModel.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "framework/gui/QtText.h"
#include "model/AmbrelSet.h"

RollListModel::RollListModel(QObject* parent) : QAbstractTableModel(parent) {}

void RollListModel::FillTexts(Item& item)
{
    item.texts[COL_NAME] = ToQString(item.set->ShownName());
    item.texts[COL_NOTATION] = ToQString(item.set->GetNotation());
    item.texts[COL_LAST_RESULT] = QString::number(item.set->m_nLastResult);
}

int RollListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

int RollListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant RollListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= COLUMN_COUNT)
        return {};
    const Item& item = m_items[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return item.texts[index.column()];
    case Qt::AccessibleTextRole:
        // A screen reader says the whole row where it reads one item (the
        // icon views show the name alone).
        if (index.column() == COL_NAME)
            return tr("%1, %2, %3")
                .arg(item.texts[COL_NAME], item.texts[COL_NOTATION].trimmed(), item.texts[COL_LAST_RESULT]);
        return item.texts[index.column()];
    case Qt::SizeHintRole:
        if (index.column() == COL_NAME && m_itemSize.isValid())
            return m_itemSize;
        break;
    case Qt::TextAlignmentRole:
        // Under a large icon the name starts right below it, whatever its length.
        if (index.column() == COL_NAME && m_namesUnderIcons)
            return int(Qt::AlignHCenter | Qt::AlignTop);
        break;
    case Qt::DecorationRole:
        if (index.column() == COL_NAME)
            return m_icon;
        break;
    default:
        break;
    }
    return {};
}

QVariant RollListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case COL_NAME:
        return tr("Dice Name");
    case COL_NOTATION:
        return tr("Notation");
    case COL_LAST_RESULT:
        return tr("Last Result");
    default:
        return {};
    }
}

Qt::ItemFlags RollListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return index.column() == COL_NAME && m_rename ? flags | Qt::ItemIsEditable : flags;
}

bool RollListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != COL_NAME || role != Qt::EditRole || !m_rename)
        return false;
    return m_rename(index.row(), value.toString());
}

void RollListModel::SetItemSize(QSize size, bool namesUnderIcons)
{
    if (size == m_itemSize && namesUnderIcons == m_namesUnderIcons)
        return;
    m_itemSize = size;
    m_namesUnderIcons = namesUnderIcons;
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QString RollListModel::TextAt(int row, int column) const { return m_items[static_cast<size_t>(row)].texts[column]; }

void RollListModel::InsertItem(int row, const CAmbrelSet* set)
{
    row = std::clamp(row, 0, rowCount());
    m_rowOf.clear();
    beginInsertRows({}, row, row);
    m_items.insert(m_items.begin() + row, Item{set, {}});
    FillTexts(m_items[static_cast<size_t>(row)]);
    endInsertRows();
}

void RollListModel::AppendItems(const std::vector<const CAmbrelSet*>& sets)
{
    if (sets.empty())
        return;
    const int first = rowCount();
    m_rowOf.clear();
    beginInsertRows({}, first, first + static_cast<int>(sets.size()) - 1);
    m_items.reserve(m_items.size() + sets.size());
    for (const CAmbrelSet* set : sets) {
        m_items.push_back(Item{set, {}});
        FillTexts(m_items.back());
    }
    endInsertRows();
}

int RollListModel::RowOf(const CAmbrelSet* set) const
{
    if (m_rowOf.empty() && !m_items.empty())
        for (size_t row = 0; row < m_items.size(); ++row)
            m_rowOf.emplace(m_items[row].set, static_cast<int>(row));
    const auto known = m_rowOf.find(set);
    return known == m_rowOf.end() ? -1 : known->second;
}

std::vector<int> RollListModel::RowsOf(const std::vector<const CAmbrelSet*>& sets) const
{
    const std::unordered_set<const CAmbrelSet*> wanted(sets.begin(), sets.end());
    std::vector<int> rows;
    for (size_t row = 0; row < m_items.size(); ++row)
        if (wanted.count(m_items[row].set))
            rows.push_back(static_cast<int>(row));
    return rows;
}

namespace {

// Runs of neighbouring values in an ascending list, as [first, last] pairs.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& ascending)
{
    std::vector<std::pair<int, int>> runs;
    for (int value : ascending) {
        if (!runs.empty() && runs.back().second + 1 == value)
            runs.back().second = value;
        else
            runs.emplace_back(value, value);
    }
    return runs;
}

}  // namespace

std::vector<int> RollListModel::InsertItems(const std::vector<std::pair<int, const CAmbrelSet*>>& places)
{
    // Each lands past the one before it and within the list as it has grown.
    std::vector<int> rows;
    rows.reserve(places.size());
    const int old = rowCount();
    for (const auto& [row, set] : places) {
        const int after = rows.empty() ? 0 : rows.back() + 1;
        rows.push_back(std::min(std::max(row, after), old + static_cast<int>(rows.size())));
    }
    const std::vector<std::pair<int, int>> runs = Runs(rows);
    if (runs.size() > kMostRuns) {
        m_rowOf.clear();
        beginResetModel();
        std::vector<Item> merged;
        merged.reserve(m_items.size() + places.size());
        size_t from = 0;
        for (size_t i = 0; i < places.size(); ++i) {
            while (merged.size() < static_cast<size_t>(rows[i]))
                merged.push_back(std::move(m_items[from++]));
            merged.push_back(Item{places[i].second, {}});
            FillTexts(merged.back());
        }
        while (from < m_items.size())
            merged.push_back(std::move(m_items[from++]));
        m_items = std::move(merged);
        endResetModel();
        return rows;
    }
    size_t next = 0;
    for (const auto& [first, last] : runs) {
        m_rowOf.clear();
        beginInsertRows({}, first, last);
        std::vector<Item> run;
        for (int row = first; row <= last; ++row, ++next) {
            run.push_back(Item{places[next].second, {}});
            FillTexts(run.back());
        }
        m_items.insert(m_items.begin() + first, std::make_move_iterator(run.begin()),
                       std::make_move_iterator(run.end()));
        endInsertRows();
    }
    return rows;
}

void RollListModel::RemoveItems(const std::vector<int>& rows)
{
    std::vector<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<std::pair<int, int>> runs = Runs(sorted);
    if (runs.size() > kMostRuns) {
        m_rowOf.clear();
        beginResetModel();
        std::vector<Item> staying;
        staying.reserve(m_items.size() - sorted.size());
        size_t next = 0;
        for (size_t row = 0; row < m_items.size(); ++row) {
            if (next < sorted.size() && static_cast<size_t>(sorted[next]) == row)
                ++next;
            else
                staying.push_back(std::move(m_items[row]));
        }
        m_items = std::move(staying);
        endResetModel();
        return;
    }
    // From the bottom up, so that the rows above stay where they are.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        m_rowOf.clear();
        beginRemoveRows({}, run->first, run->second);
        m_items.erase(m_items.begin() + run->first, m_items.begin() + run->second + 1);
        endRemoveRows();
    }
}

void RollListModel::RemoveAll()
{
    if (m_items.empty())
        return;
    m_rowOf.clear();
    beginResetModel();
    m_items.clear();
    endResetModel();
}

void RollListModel::RewriteItem(int row)
{
    FillTexts(m_items[static_cast<size_t>(row)]);
    emit dataChanged(index(row, 0), index(row, COLUMN_COUNT - 1));
}

void RollListModel::SetLastResultText(int row, int32_t result)
{
    m_items[static_cast<size_t>(row)].texts[COL_LAST_RESULT] = QString::number(result);
    const QModelIndex changed = index(row, COL_LAST_RESULT);
    emit dataChanged(changed, changed);
}

void RollListModel::SortByColumn(int column)
{
    if (column < 0 || column >= COLUMN_COUNT)
        return;
    m_rowOf.clear();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    // Sort positions, so that persistent indexes (the selection) can follow.
    std::vector<int> order(m_items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Each set's key is built once: a notation costs a formatting.
    std::vector<std::string> keys;
    if (column != COL_LAST_RESULT) {
        keys.reserve(m_items.size());
        for (const Item& item : m_items)
            keys.push_back(column == COL_NAME ? item.set->m_strName : item.set->GetNotation());
    }
    auto byteLess = [&](int a, int b) {
        // Bytes compare as unsigned values, so letters above 0x7F sort after ASCII.
        const std::string& x = keys[static_cast<size_t>(a)];
        const std::string& y = keys[static_cast<size_t>(b)];
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
            return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
        });
    };
    auto numberLess = [&](int a, int b) {
        return m_items[static_cast<size_t>(a)].set->m_nLastResult < m_items[static_cast<size_t>(b)].set->m_nLastResult;
    };
    if (column == COL_LAST_RESULT)
        std::stable_sort(order.begin(), order.end(), numberLess);
    else
        std::stable_sort(order.begin(), order.end(), byteLess);

    std::vector<Item> sorted;
    sorted.reserve(m_items.size());
    std::vector<int> newRowOf(m_items.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_items[static_cast<size_t>(order[i])]));
        newRowOf[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    m_items = std::move(sorted);

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf[static_cast<size_t>(old.row())], old.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
