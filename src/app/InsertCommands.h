#pragma once

namespace norvane {

class CommandSet;
class MainFrame;

// The Insert menu and its toolbar buttons: each opens an editor on the active diagram with no
// item shown first, whose "New" creates items.
class InsertCommands
{
public:
    static void Bind(CommandSet &commands, MainFrame &frame);
};

} // namespace norvane
