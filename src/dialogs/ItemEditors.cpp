/*
 * Opens each property editor through one template. Run makes the editor's step, creates the
 * dialog, lets a per-editor lambda choose the item shown first, runs the dialog modally and
 * deletes it. OpenEditorFor looks an item up by identifier and picks the editor from the item's
 * type; an attribute also passes its owner's identifier, or -1 when it has none.
 */
#include "ItemEditors.h"

#include "AttributeDialog.h"
#include "DesignJustificationDialog.h"
#include "EditorStep.h"
#include "EntityDialog.h"
#include "LabelDialog.h"
#include "RelationshipDialog.h"
#include "document/NorvaneDoc.h"
#include "model/Attribute.h"
#include "view/NorvaneView.h"

#include <QApplication>
#include <QPointer>

namespace norvane {

namespace {

// The dialog stays above the editor that opened it, or else above the view's window. It is
// deleted here, or earlier with its parent if that goes while the dialog runs.
template<typename Dialog, typename Setup>
void Run(NorvaneView &view, const QString &stepName, Setup setup)
{
    // The step is the first local, so it is destroyed last, after the dialog is deleted below, and
    // so brackets everything the dialog writes.
    const EditorStep step(view, stepName);
    // When an editor is already open, as when Attributes is pressed in the relationship editor,
    // the new dialog takes that editor as its parent and stacks above it.
    QWidget *parent = QApplication::activeModalWidget();
    // The QPointer becomes null if the parent is destroyed during exec and takes the dialog with
    // it; deleting a null pointer then does nothing.
    QPointer<Dialog> dialog = new Dialog(view, parent ? parent : view.window());
    setup(*dialog);
    // Blocks in a nested event loop until the dialog ends.
    dialog->exec();
    delete dialog;
}

} // namespace

void RunEntityEditor(NorvaneView &view, int32_t entityId)
{
    Run<EntityDialog>(view, QStringLiteral("Entity changes"), [entityId](EntityDialog &dialog) {
        dialog.SetStartEntity(entityId);
    });
}

void RunAttributeEditor(NorvaneView &view, int32_t ownerId, int32_t attributeId)
{
    Run<AttributeDialog>(
        view, QStringLiteral("Attribute changes"), [ownerId, attributeId](AttributeDialog &dialog) {
            dialog.SetStart(ownerId, attributeId);
        });
}

void RunRelationshipEditor(NorvaneView &view, int32_t relationshipId)
{
    Run<RelationshipDialog>(
        view, QStringLiteral("Relationship changes"), [relationshipId](RelationshipDialog &dialog) {
            dialog.SetStart(relationshipId);
        });
}

void RunLabelEditor(NorvaneView &view, int32_t labelId)
{
    Run<LabelDialog>(view, QStringLiteral("Diagram Note changes"), [labelId](LabelDialog &dialog) {
        dialog.SetStart(labelId);
    });
}

void RunJustificationEditor(NorvaneView &view, int32_t justificationId)
{
    Run<DesignJustificationDialog>(
        view,
        QStringLiteral("Design Justification changes"),
        [justificationId](DesignJustificationDialog &dialog) { dialog.SetStart(justificationId); });
}

void OpenEditorFor(NorvaneView &view, int32_t itemId)
{
    // An unknown identifier opens nothing.
    const DiagramObject *item = view.Doc().FindObject(itemId);
    if (!item)
        return;
    switch (item->GetType()) {
    case ObjectType::Entity:
        RunEntityEditor(view, itemId);
        break;
    case ObjectType::Attribute: {
        // The cast is sound only because GetType reports Attribute just for attribute objects.
        const DiagramObject *owner = static_cast<const Attribute *>(item)->Owner();
        RunAttributeEditor(view, owner ? owner->Id() : -1, itemId);
        break;
    }
    case ObjectType::Relationship:
        RunRelationshipEditor(view, itemId);
        break;
    case ObjectType::Label:
        // The justification label is generated from the justifications: it has no editor.
        if (itemId != view.Doc().JustificationLabelId())
            RunLabelEditor(view, itemId);
        break;
    case ObjectType::DesignJustification:
        RunJustificationEditor(view, itemId);
        break;
    // Other item types have no editor.
    default:
        break;
    }
}

} // namespace norvane
