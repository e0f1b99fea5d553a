/*
 * Binds the four clipboard commands so that each trigger builds a ClipboardTransfer on the frame's
 * active view and calls one of its actions. With no active view, a trigger does nothing.
 */
#include "ClipboardCommands.h"

#include "CommandSet.h"
#include "MainFrame.h"
#include "view/ClipboardTransfer.h"
#include "view/NorvaneView.h"

namespace norvane {

void ClipboardCommands::Bind(CommandSet &commands, MainFrame &frame)
{
    // Makes one handler per member function. The frame is captured by reference, so it must
    // outlive the command set.
    const auto onActiveView = [&frame](void (ClipboardTransfer::*command)()) {
        return [&frame, command] {
            if (NorvaneView *view = frame.ActiveView()) {
                ClipboardTransfer transfer(*view);
                (transfer.*command)();
            }
        };
    };
    commands.Bind(CommandId::Cut, onActiveView(&ClipboardTransfer::Cut));
    commands.Bind(CommandId::Paste, onActiveView(&ClipboardTransfer::Paste));
    commands.Bind(CommandId::CopyDiagram, onActiveView(&ClipboardTransfer::CopyDiagram));
    commands.Bind(CommandId::Copy, [&frame] {
        if (NorvaneView *view = frame.ActiveView())
            ClipboardTransfer(*view).Copy();
    });
}

} // namespace norvane
