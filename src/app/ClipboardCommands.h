#pragma once

namespace norvane {

class CommandSet;
class MainFrame;

// Cut, Copy, Paste and Copy Diagram on the frame's active canvas.
class ClipboardCommands
{
public:
    static void Bind(CommandSet &commands, MainFrame &frame);
};

} // namespace norvane
