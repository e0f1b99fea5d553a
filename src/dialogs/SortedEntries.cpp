/*
 * Keeps editor lists and combo boxes in case-insensitive order. Each new entry's row is found by
 * binary search and the entry is inserted there, with the item's identifier stored as its user
 * data. RowOf, SelectedRow and IdAt read that identifier back, and each returns -1 when there is
 * nothing to find.
 */
#include "SortedEntries.h"

#include <QComboBox>
#include <QListWidget>

namespace norvane {

namespace {

// The first row whose text sorts after text.
template<typename TextAt>
int SortedRow(int count, const QString &text, TextAt textAt)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        // Using <= rather than < moves the search past equal texts, so a new entry lands after
        // every entry that compares equal. With rows "a", "B", "b" and text "b", mid 1 gives low
        // 2, mid 2 gives low 3, and the result is 3.
        if (QString::compare(textAt(mid), text, Qt::CaseInsensitive) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

int InsertSorted(QListWidget &list, const QString &text, int32_t id)
{
    const int row = SortedRow(list.count(), text, [&list](int r) { return list.item(r)->text(); });
    auto *entry = new QListWidgetItem(text);
    entry->setData(Qt::UserRole, id);
    list.insertItem(row, entry);
    return row;
}

int InsertSorted(QComboBox &box, const QString &text, int32_t id)
{
    const int row = SortedRow(box.count(), text, [&box](int r) { return box.itemText(r); });
    box.insertItem(row, text, id);
    return row;
}

int RowOf(const QListWidget &list, int32_t id)
{
    for (int row = 0; row < list.count(); ++row) {
        if (IdAt(list, row) == id)
            return row;
    }
    return -1;
}

int SelectedRow(const QListWidget &list)
{
    const QList<QListWidgetItem *> selected = list.selectedItems();
    return selected.isEmpty() ? -1 : list.row(selected.front());
}

int32_t IdAt(const QListWidget &list, int row)
{
    const QListWidgetItem *entry = list.item(row);
    return entry ? entry->data(Qt::UserRole).toInt() : -1;
}

} // namespace norvane
