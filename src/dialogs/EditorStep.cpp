#include "EditorStep.h"

#include "app/NorvaneApp.h"
#include "document/DiagramDrawing.h"
#include "platform/qt/QtSurface.h"
#include "view/DocumentSession.h"
#include "view/NorvaneView.h"

#include <QImage>
#include <QPainter>

namespace norvane {

namespace {

// Items store sizes that drawing measures (an entity's height, a new supertype's bar, the
// attachment of relationship ends). Measuring them before the step closes keeps them in the
// step: measured afterwards by the repaint, they would differ from what the step recorded, and
// its undo would have to refuse.
void Measure(NorvaneDoc &doc)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtSurface surface(painter);
    const DrawingTools &tools = NorvaneApp::Instance().Canvas().Tools();
    // Twice, as a settled repaint renders: the second drawing uses the first one's sizes.
    DrawDiagram(surface, doc, tools);
    DrawDiagram(surface, doc, tools);
}

} // namespace

EditorStep::EditorStep(NorvaneView &view, const QString &name)
    : view_(&view)
    , session_(&view.Session())
{
    session_->BeginStep(name);
}

EditorStep::~EditorStep()
{
    if (session_) {
        Measure(session_->Doc());
        session_->EndStep();
    }
    if (view_)
        view_->RequestSettledRepaint();
}

} // namespace norvane
