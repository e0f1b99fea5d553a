#pragma once

#include <QPointer>
#include <QString>

namespace norvane {

class DocumentSession;
class NorvaneView;

// Makes one modal editor run one undo step ("Undo Entity changes"): everything the editor writes
// between its opening and its closing is undone together. An editor opened from another editor
// joins the outer one's step. When the run ends the view repaints settled.
class EditorStep
{
public:
    EditorStep(NorvaneView &view, const QString &name);
    ~EditorStep();
    EditorStep(const EditorStep &) = delete;
    EditorStep &operator=(const EditorStep &) = delete;

private:
    // Held weakly: the document may be closed from outside while an editor is open (the program
    // asked to quit), and the step must then simply lapse.
    QPointer<NorvaneView> view_;
    QPointer<DocumentSession> session_;
};

} // namespace norvane
