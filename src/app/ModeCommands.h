#pragma once

namespace norvane {

class CommandSet;

// Select Mode and Connect Mode: what the left button does, in every canvas at once. A gesture
// already under way is not cancelled; its release is handled by the mode in force then.
class ModeCommands
{
public:
    static void Bind(CommandSet &commands);
};

} // namespace norvane
