/*
 * Binds each Insert menu command and its matching toolbar tool to one shared handler, which opens
 * that kind of item's editor on the frame's active view; with no active view the command does
 * nothing.
 */
#include "InsertCommands.h"

#include "CommandSet.h"
#include "MainFrame.h"
#include "dialogs/ItemEditors.h"
#include "view/NorvaneView.h"

namespace norvane {

void InsertCommands::Bind(CommandSet &commands, MainFrame &frame)
{
    // Wraps an editor function so it runs on the view active when the command fires, not when it
    // was bound; the frame is captured by reference and so must outlive the commands.
    const auto onView = [&frame](void (*open)(NorvaneView &)) {
        return [&frame, open] {
            if (NorvaneView *view = frame.ActiveView())
                open(*view);
        };
    };
    const auto entities = onView([](NorvaneView &view) { RunEntityEditor(view); });
    const auto attributes = onView([](NorvaneView &view) { RunAttributeEditor(view); });
    commands.Bind(CommandId::InsertEntity, entities);
    commands.Bind(CommandId::EntityTool, entities);
    commands.Bind(CommandId::InsertAttribute, attributes);
    commands.Bind(CommandId::AttributeTool, attributes);
    const auto relationships = onView([](NorvaneView &view) { RunRelationshipEditor(view); });
    const auto notes = onView([](NorvaneView &view) { RunLabelEditor(view); });
    const auto justifications = onView([](NorvaneView &view) { RunJustificationEditor(view); });
    commands.Bind(CommandId::InsertRelationship, relationships);
    commands.Bind(CommandId::RelationshipTool, relationships);
    commands.Bind(CommandId::InsertNote, notes);
    commands.Bind(CommandId::NoteTool, notes);
    commands.Bind(CommandId::InsertJustification, justifications);
    commands.Bind(CommandId::JustificationTool, justifications);
}

} // namespace norvane
