#include "ModeCommands.h"

#include "CommandSet.h"
#include "NorvaneApp.h"

namespace norvane {

void ModeCommands::Bind(CommandSet &commands)
{
    // The toolbar shows the mode through the commands' check marks, refreshed after each one.
    commands.Bind(CommandId::SelectMode,
                  [] { NorvaneApp::Instance().editMode = EditMode::Select; });
    commands.Bind(CommandId::ConnectMode,
                  [] { NorvaneApp::Instance().editMode = EditMode::Connect; });
}

} // namespace norvane
