#pragma once

#include "CommandId.h"

#include <span>

namespace norvane {

// Where a command can apply: anywhere, or only while a document window is active.
enum class CommandScope { Application, Document };

// What a command looks like wherever it appears. Texts are the program's own; keys are in
// QKeySequence's portable form, several separated by "; ".
struct CommandRow
{
    CommandId id;
    const char *text;   // menu text with its mnemonic
    const char *tip;    // tool tip of its toolbar button, empty when it has none
    const char *prompt; // status bar prompt
    const char *keys;
    const char *icon; // name under :/icons, empty when it has none
    CommandScope scope;
    bool checkable;
};

std::span<const CommandRow> CommandTable();

} // namespace norvane
