#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <unordered_map>
#include <vector>

class CAmbrelSet;

// The items of the roll list: one per roll set, each holding a pointer to its
// set and the three texts it shows. The texts are written when the list says
// so (inserting, rolling, editing), not read live from the set: a test roll
// changes a set's last result without changing what its item shows.
class RollListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { COL_NAME = 0, COL_NOTATION = 1, COL_LAST_RESULT = 2, COLUMN_COUNT = 3 };

    explicit RollListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Names can be edited in place; the handler decides whether the new
    // name is taken, and rewrites the item when it is.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void SetRenameHandler(std::function<bool(int row, const QString& name)> handler) { m_rename = std::move(handler); }

    // Inserts the item of `set` at `row` (clamped to the list) with its texts.
    void InsertItem(int row, const CAmbrelSet* set);
    // Appends the items of `sets` in one step (a whole document at a time).
    void AppendItems(const std::vector<const CAmbrelSet*>& sets);
    // Inserts items at once, each `{row, set}` at the row it had (ascending,
    // as inserting them one after another would place them); returns the rows
    // they now have.
    std::vector<int> InsertItems(const std::vector<std::pair<int, const CAmbrelSet*>>& places);
    void RemoveItems(const std::vector<int>& rows);
    void RemoveAll();
    // Rewrites the texts of the item at `row` from its set.
    void RewriteItem(int row);
    void SetLastResultText(int row, int32_t result);

    const CAmbrelSet* SetAt(int row) const { return m_items[static_cast<size_t>(row)].set; }
    // The row of the item of `set`, -1 when it has none. Quick after the
    // first call until the rows change.
    int RowOf(const CAmbrelSet* set) const;
    // The rows of the items of `sets`, top to bottom; sets without an item are skipped.
    std::vector<int> RowsOf(const std::vector<const CAmbrelSet*>& sets) const;
    QString TextAt(int row, int column) const;

    // Sorts the items by `column` ascending, comparing the sets' current
    // values: names and notations byte by byte, last results as numbers.
    void SortByColumn(int column);

    void SetIcon(const QIcon& icon) { m_icon = icon; }
    // One size for every item in the icon and list styles (none: each
    // item's own), so that one size fits the widest name.
    void SetItemSize(QSize size, bool namesUnderIcons = false);

private:
    struct Item {
        const CAmbrelSet* set;
        QString texts[COLUMN_COUNT];
    };
    static void FillTexts(Item& item);
    // Past this many separate runs of rows an insertion or removal resets the
    // model instead: each run costs a pass over every item and every view.
    static constexpr size_t kMostRuns = 32;

    std::vector<Item> m_items;
    // Each set's row, built when asked for and forgotten when rows change.
    mutable std::unordered_map<const CAmbrelSet*, int> m_rowOf;
    QIcon m_icon;
    QSize m_itemSize;
    bool m_namesUnderIcons = false;
    std::function<bool(int, const QString&)> m_rename;
};
