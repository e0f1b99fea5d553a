#include "DocumentSession.h"

#include "document/EditStep.h"
#include "document/NorvaneDoc.h"

#include <QFileInfo>
#include <QTimer>
#include <QUndoCommand>
#include <QUndoStack>

namespace norvane {

namespace {

class EditCommand : public QUndoCommand
{
public:
    EditCommand(const QString &name, EditStep step, NorvaneDoc &doc, std::function<void(bool)> done)
        : QUndoCommand(name)
        , step_(std::move(step))
        , doc_(doc)
        , done_(std::move(done))
    {}

    void undo() override { done_(step_.Undo(doc_)); }
    void redo() override
    {
        // Pushing runs redo once; the change itself has already been made.
        if (first_) {
            first_ = false;
            return;
        }
        done_(step_.Redo(doc_));
    }

private:
    EditStep step_;
    NorvaneDoc &doc_;
    std::function<void(bool)> done_;
    bool first_ = true;
};

} // namespace

DocumentSession::DocumentSession(std::unique_ptr<NorvaneDoc> doc,
                                 const QString &path,
                                 const QString &untitledName,
                                 QObject *parent)
    : QObject(parent)
    , doc_(std::move(doc))
    , history_(new QUndoStack(this))
    , path_(path)
    , title_(path.isEmpty() ? untitledName : QFileInfo(path).fileName())
    , modified_(doc_->IsModified())
{
    // Steps keep only the bytes that changed, so the history needs no depth limit: a thousand
    // steps on a thousand-item diagram hold a few hundred kilobytes (tools/bench/bench_undo).
    connect(history_, &QUndoStack::cleanChanged, this, [this](bool clean) {
        doc_->SetModifiedFlag(!clean);
        SyncModified();
    });
}

DocumentSession::~DocumentSession() = default;

void DocumentSession::BeginStep(const QString &name)
{
    if (stepDepth_++ > 0)
        return;
    stepName_ = name;
    if (layout_)
        layout_();
    stepBefore_ = std::make_unique<DocumentState>(DocumentState::Capture(*doc_));
    markedBeforeStep_ = doc_->IsModified();
    doc_->SetModifiedFlag(false);
}

bool DocumentSession::EndStep()
{
    Q_ASSERT(stepDepth_ > 0);
    if (--stepDepth_ > 0)
        return false;
    if (layout_)
        layout_();
    const bool marked = doc_->IsModified();
    doc_->SetModifiedFlag(markedBeforeStep_ || marked);
    DocumentState after = DocumentState::Capture(*doc_);
    const std::unique_ptr<DocumentState> before = std::move(stepBefore_);
    // A change that leaves the stored bytes alone but was declared a change (an item connected
    // to itself) is still a step, so the document shows it was touched.
    if (before->bytes == after.bytes && !marked) {
        emit changed();
        return false;
    }
    history_->push(new EditCommand(stepName_, EditStep(*before, after), *doc_, [this](bool ok) {
        if (!ok)
            HistoryFailed();
        emit changed();
    }));
    SyncModified();
    emit changed();
    return true;
}

void DocumentSession::Undo()
{
    if (!InStep())
        history_->undo();
}

void DocumentSession::Redo()
{
    if (!InStep())
        history_->redo();
}

void DocumentSession::HistoryFailed()
{
    // The diagram no longer matches its history (changed outside a step): the history can only
    // do harm now. It is dropped after the stack has finished the current undo or redo.
    QTimer::singleShot(0, this, [this] {
        history_->clear();
        doc_->SetModifiedFlag(true);
        SyncModified();
    });
}

void DocumentSession::SyncModified()
{
    const bool modified = doc_->IsModified() || !history_->isClean();
    if (modified == modified_)
        return;
    modified_ = modified;
    emit modifiedChanged(modified_);
}

void DocumentSession::Saved(const QString &path)
{
    history_->setClean();
    doc_->SetModifiedFlag(false);
    SyncModified();
    if (path == path_)
        return;
    path_ = path;
    title_ = QFileInfo(path).fileName();
    emit titleChanged(title_);
}

void DocumentSession::Close()
{
    emit aboutToClose();
}

} // namespace norvane
