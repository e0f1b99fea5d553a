/*
 * Keeps the notes as a list of identifiers and an index into it. Each action reloads the list or
 * moves the index, then Refresh redraws the text and buttons from Current, which looks the note up
 * in the document again. Text edits are written straight to the document. The flag showing_ makes
 * the dialog ignore the textChanged signals that Refresh itself causes.
 */
#include "LabelDialog.h"

#include "ConfirmDelete.h"
#include "EditorText.h"
#include "document/DiagramEdits.h"
#include "document/NorvaneDoc.h"
#include "model/Label.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace norvane {

LabelDialog::LabelDialog(NorvaneView &view, QWidget *parent)
    : QDialog(parent)
    , doc_(view.Doc())
    , view_(&view)
{
    setWindowTitle(QStringLiteral("Diagram Notes"));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("text"));
    // Lines are not wrapped, and Tab moves the focus instead of inserting a tab.
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setTabChangesFocus(true);
    const auto button = [this](const char *text, const char *name) {
        auto *b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    close_ = button("Close", "close");
    previous_ = button("<--", "previous");
    next_ = button("-->", "next");
    new_ = button("New", "new");
    delete_ = button("Delete", "delete");
    close_->setDefault(true);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {close_, previous_, next_, new_, delete_})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(440, 300);

    connect(text_, &QPlainTextEdit::textChanged, this, &LabelDialog::TextEdited);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(previous_, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { Step(1); });
    connect(new_, &QPushButton::clicked, this, &LabelDialog::NewLabel);
    connect(delete_, &QPushButton::clicked, this, &LabelDialog::DeleteLabel);
    // When the document session is about to close, the dialog is rejected, so it never outlives
    // its document.
    connect(&view.Session(), &DocumentSession::aboutToClose, this, &QDialog::reject);

    LoadLabels();
    // Opens on the first note, or at -1 when there are none.
    index_ = labels_.empty() ? -1 : 0;
    Refresh();
}

void LabelDialog::SetStart(int32_t labelId)
{
    SelectLabel(labelId);
    Refresh();
}

Label *LabelDialog::Current() const
{
    // An index of -1, or one left past the end, gives no note; FindLabel gets an identifier only
    // when the index is in range.
    if (index_ < 0 || index_ >= static_cast<int>(labels_.size()))
        return nullptr;
    return doc_.FindLabel(labels_[static_cast<size_t>(index_)]);
}

void LabelDialog::LoadLabels()
{
    labels_.clear();
    for (const Label *label : doc_.GetLabels()) {
        // The justification label is generated from the justifications, so it is left out of the
        // list.
        if (label->Id() != doc_.JustificationLabelId())
            labels_.push_back(label->Id());
    }
}

void LabelDialog::SelectLabel(int32_t id)
{
    const auto found = std::find(labels_.begin(), labels_.end(), id);
    // An identifier that is not in the list leaves the index alone; for example, SetStart(-1)
    // keeps the first note.
    if (id != -1 && found != labels_.end())
        index_ = static_cast<int>(found - labels_.begin());
}

void LabelDialog::Refresh()
{
    showing_ = true;
    const Label *label = Current();
    const int last = static_cast<int>(labels_.size()) - 1;
    // setPlainText emits textChanged; showing_ makes TextEdited skip it.
    text_->setPlainText(label ? EditorText(label->Text()) : QString());
    text_->setEnabled(label != nullptr);
    delete_->setEnabled(label != nullptr);
    previous_->setEnabled(label != nullptr && index_ > 0);
    // For example, with three notes and index 2, last is 2: Next is disabled and Previous is
    // enabled.
    next_->setEnabled(label != nullptr && index_ < last);
    showing_ = false;
}

void LabelDialog::TextEdited()
{
    if (Label *label = Current(); label && !showing_)
        DiagramEdits(doc_).SetText(*label, StoredText(text_->toPlainText()));
}

void LabelDialog::NewLabel()
{
    if (!view_)
        return;
    // The list is reloaded so that the new note takes its place in the document's order, and then
    // it is selected.
    const int32_t id = DiagramEdits(doc_).NewLabel(*view_)->Id();
    LoadLabels();
    SelectLabel(id);
    Refresh();
}

void LabelDialog::DeleteLabel()
{
    Label *label = Current();
    // If there is no current note, or the user declines, nothing is deleted.
    if (!label
        || !ConfirmDelete(this,
                          QStringLiteral("Are you sure you want to delete the selected Label?")))
        return;
    DiagramEdits(doc_).Delete(*label);
    LoadLabels();
    // For example, deleting index 2 of three notes leaves two and moves the index to 1. Deleting
    // the only note gives min(0, -1) = -1, so no note is shown.
    index_ = std::min(index_, static_cast<int>(labels_.size()) - 1);
    Refresh();
}

void LabelDialog::Step(int delta)
{
    const int last = static_cast<int>(labels_.size()) - 1;
    // With no notes the index is -1 and last is -1; this guard keeps clamp from getting a lower
    // bound above its upper bound.
    if (index_ >= 0)
        index_ = std::clamp(index_ + delta, 0, last);
    Refresh();
}

} // namespace norvane
