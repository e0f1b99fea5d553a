/*
 * Runs the design justification editor: a list of justification numbers, each entry carrying its
 * identifier, beside a text box for the chosen one. Choosing an entry sets currentId_, and Refresh
 * fills the text box; typing then writes straight into the document through DiagramEdits, with
 * showing_ keeping Refresh's own fill from counting as an edit. New, Delete and Re-Number patch or
 * rebuild the list with its signals blocked, so that only ChooseEntry decides which justification
 * is current. A closing document sets closing_ and rejects, so done writes nothing.
 */
#include "DesignJustificationDialog.h"

#include "ConfirmDelete.h"
#include "EditorText.h"
#include "SortedEntries.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/DesignJustification.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace norvane {

DesignJustificationDialog::DesignJustificationDialog(NorvaneView &view, QWidget *parent)
    : QDialog(parent)
    , doc_(view.Doc())
    , view_(&view)
{
    setWindowTitle(QStringLiteral("Design Justifcations"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("justifications"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    text_->setTabChangesFocus(true);
    // Each button gets an object name, so it can be found by name like the list and the text box.
    const auto button = [this](const char *text, const char *name) {
        auto *b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    close_ = button("Close", "close");
    new_ = button("New", "new");
    delete_ = button("Delete", "delete");
    renumber_ = button("Re-Number", "renumber");
    close_->setDefault(true);

    auto *fields = new QHBoxLayout;
    fields->addWidget(list_);
    fields->addWidget(text_, 3);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {close_, new_, delete_, renumber_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(460, 290);

    // By selection rather than by current row: a list that takes the focus makes its first row
    // current without choosing it.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ChooseEntry(); });
    connect(text_, &QPlainTextEdit::textChanged, this, &DesignJustificationDialog::TextEdited);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(new_, &QPushButton::clicked, this, &DesignJustificationDialog::NewJustification);
    connect(delete_, &QPushButton::clicked, this, &DesignJustificationDialog::DeleteJustification);
    connect(renumber_, &QPushButton::clicked, this, &DesignJustificationDialog::Renumber);
    // closing_ is set before reject, so done leaves the label alone while the document is on its
    // way out.
    connect(&view.Session(), &DocumentSession::aboutToClose, this, [this] {
        closing_ = true;
        reject();
    });

    // currentId_ is still -1 here, so the text box and the Delete and Re-Number buttons start
    // disabled.
    LoadList();
    Refresh();
}

void DesignJustificationDialog::SetStart(int32_t justificationId)
{
    // A row below zero means the identifier is not listed; both that case and -1 leave the dialog
    // as it opened.
    const int row = RowOf(*list_, justificationId);
    if (justificationId == -1 || row < 0)
        return;
    // SelectEntry moves the selection with signals blocked, so ChooseEntry is called by hand to
    // load the text.
    SelectEntry(row);
    ChooseEntry();
}

DesignJustification *DesignJustificationDialog::Current() const
{
    // The document is asked again on every call, so nothing the dialog holds outlives a deletion.
    return currentId_ == -1 ? nullptr : doc_.FindJustification(currentId_);
}

// However the dialog closes (Close, Enter, Escape, the window's close box), the label that
// gathers the justification texts shows what was typed: a stale label would put old texts
// into whatever reads it.
void DesignJustificationDialog::done(int result)
{
    // view_ is a QPointer: when the view is gone, or the document is closing, the label is not
    // touched.
    if (!closing_ && view_)
        DiagramEdits(doc_).RefreshJustificationLabel(*view_);
    QDialog::done(result);
}

void DesignJustificationDialog::LoadList()
{
    // Clearing and refilling would otherwise fire itemSelectionChanged and reset currentId_.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const DesignJustification *j : doc_.GetJustifications())
        InsertSorted(*list_, QString::number(j->Number()), j->Id());
}

void DesignJustificationDialog::SelectEntry(int row)
{
    const QSignalBlocker block(list_);
    list_->setCurrentRow(row);
    // A negative row, as after the last entry is deleted, also drops any selection, so nothing
    // stays chosen.
    if (row < 0)
        list_->clearSelection();
}

void DesignJustificationDialog::ChooseEntry()
{
    const int row = SelectedRow(*list_);
    // With nothing selected, currentId_ becomes -1 and Refresh disables the editing controls.
    currentId_ = row < 0 ? -1 : IdAt(*list_, row);
    Refresh();
}

void DesignJustificationDialog::Refresh()
{
    // Marks the setPlainText below as the dialog's own fill, which TextEdited must not write back.
    showing_ = true;
    const DesignJustification *j = Current();
    const bool has = j != nullptr;
    text_->setEnabled(has);
    delete_->setEnabled(has);
    renumber_->setEnabled(has);
    text_->setPlainText(has ? EditorText(j->Text()) : QString());
    if (has) {
        // The whole text is selected and focused, so typing replaces it at once.
        text_->selectAll();
        text_->ensureCursorVisible();
        text_->setFocus();
    }
    showing_ = false;
}

void DesignJustificationDialog::TextEdited()
{
    if (DesignJustification *j = Current(); j && !showing_)
        DiagramEdits(doc_).SetText(*j, StoredText(text_->toPlainText()));
}

void DesignJustificationDialog::NewJustification()
{
    if (!view_)
        return;
    // The justification is created in the document first; its list entry follows with signals
    // blocked, so the insertion does not choose anew.
    const DesignJustification *j = DiagramEdits(doc_).NewJustification(*view_);
    currentId_ = j->Id();
    int row = 0;
    {
        const QSignalBlocker block(list_);
        row = InsertSorted(*list_, QString::number(j->Number()), j->Id());
    }
    // currentId_ is already set, so Refresh shows the new justification without going through
    // ChooseEntry.
    Refresh();
    SelectEntry(row);
}

void DesignJustificationDialog::DeleteJustification()
{
    DesignJustification *j = Current();
    if (!j
        || !ConfirmDelete(this,
                          QStringLiteral("Are you sure you want to delete the selected Design "
                                         "Justification?")))
        return;
    // The list entry is taken out before the document deletes the justification, while j is still
    // valid.
    int row = RowOf(*list_, j->Id());
    {
        const QSignalBlocker block(list_);
        delete list_->takeItem(row);
    }
    // With three entries and row 2 deleted, row becomes min(2, 1) = 1; an emptied list gives -1.
    row = std::min(row, list_->count() - 1);
    // Deleting a justification also brings the justification label up to date.
    DiagramEdits(doc_).Delete(*j);
    // Cleared so that nothing reads the deleted justification before ChooseEntry picks the next
    // one.
    currentId_ = -1;
    SelectEntry(row);
    ChooseEntry();
}

void DesignJustificationDialog::Renumber()
{
    // Renumbering changes the numbers the list is sorted by, so the whole list is rebuilt rather
    // than patched.
    DiagramEdits(doc_).RenumberJustifications();
    LoadList();
    // The justification being edited stays chosen under its new number.
    SelectEntry(RowOf(*list_, currentId_));
}

} // namespace norvane
