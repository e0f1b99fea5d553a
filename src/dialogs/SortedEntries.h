#pragma once

#include <QString>

#include <cstdint>

class QComboBox;
class QListWidget;

namespace norvane {

// Editor lists that keep their entries in alphabetical order whatever the case, each entry
// carrying the identifier of the item it names. Entries of equal text keep the order they came
// in. Each insertion returns the new entry's row.
int InsertSorted(QListWidget &list, const QString &text, int32_t id);
int InsertSorted(QComboBox &box, const QString &text, int32_t id);

// The row of the entry carrying id, or -1.
int RowOf(const QListWidget &list, int32_t id);
// The row of the selected entry, or -1.
int SelectedRow(const QListWidget &list);
// The identifier the entry at row carries, or -1.
int32_t IdAt(const QListWidget &list, int row);

} // namespace norvane
