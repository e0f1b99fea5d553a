#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QUndoStack;

namespace norvane {

class NorvaneDoc;
struct DocumentState;

// One open document: owns the diagram, knows its file and title, keeps its undo history, and
// tells whoever holds it when the diagram changes, when its modified state or title changes and
// when it is about to close. Anything that can outlive a call holds the session through
// QPointer, never a bare document reference.
//
// Every change a user makes runs inside a step (Edit, or BeginStep/EndStep around a longer
// action such as a drag or an editor session); the step is recorded for undo when the stored
// diagram changed. The modified mark follows the history: undoing back to the saved state
// makes the document unmodified again.
class DocumentSession : public QObject
{
    Q_OBJECT

public:
    // path empty: a new document named `untitledName`.
    DocumentSession(std::unique_ptr<NorvaneDoc> doc,
                    const QString &path,
                    const QString &untitledName,
                    QObject *parent = nullptr);
    ~DocumentSession() override;

    NorvaneDoc &Doc() const { return *doc_; }
    const QString &Path() const { return path_; }
    // The file name, or the name of a document never saved.
    QString Title() const { return title_; }
    bool IsModified() const { return modified_; }
    QUndoStack &History() const { return *history_; }

    // Runs change as one undoable step called `name` ("Delete", "Move"). Steps may nest: only
    // the outermost one is recorded. Returns whether the stored diagram changed.
    template<typename Change>
    bool Edit(const QString &name, Change &&change)
    {
        BeginStep(name);
        change();
        return EndStep();
    }
    void BeginStep(const QString &name);
    bool EndStep();
    bool InStep() const { return stepDepth_ > 0; }

    // Not while a step is open (a key pressed in the middle of a drag): the step would then
    // record the undo as part of itself.
    void Undo();
    void Redo();

    // Drawing measures sizes the diagram stores (entity heights, hierarchy bars, where automatic
    // relationship ends attach). The view that draws the diagram hands in how it measures, and
    // every step measures at its start and its end, so that a repaint afterwards changes nothing
    // behind the history's back; otherwise the step's undo would be refused.
    void SetLayout(std::function<void()> layout) { layout_ = std::move(layout); }

    // Call after anything that may have marked the diagram modified outside a step.
    void SyncModified();
    // After a successful save to path.
    void Saved(const QString &path);
    // Tells holders to let go; the owner destroys the session afterwards.
    void Close();

signals:
    // The diagram changed (a step, an undo or a redo): views repaint.
    void changed();
    void modifiedChanged(bool modified);
    void titleChanged(const QString &title);
    void aboutToClose();

private:
    void HistoryFailed();

    std::unique_ptr<NorvaneDoc> doc_;
    QUndoStack *history_;
    QString path_;
    QString title_;
    bool modified_ = false;
    int stepDepth_ = 0;
    QString stepName_;
    std::unique_ptr<DocumentState> stepBefore_;
    std::function<void()> layout_;
    bool markedBeforeStep_ = false;
};

} // namespace norvane
