/*
 * Brackets an editor run in one undo step; on destruction it closes the step and requests a
 * settled repaint, unless the session or the view has gone.
 */
#include "EditorStep.h"

#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

namespace norvane {

EditorStep::EditorStep(NorvaneView &view, const QString &name)
    : view_(&view)
    , session_(&view.Session())
{
    session_->BeginStep(name);
}

EditorStep::~EditorStep()
{
    if (session_)
        session_->EndStep();
    if (view_)
        view_->RequestSettledRepaint();
}

} // namespace norvane
