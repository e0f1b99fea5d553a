/*
 * Lists every command once, with its menu text, toolbar tip, status bar prompt, shortcut keys,
 * icon name, scope and whether it is checkable. CommandSet walks the rows in order and makes one
 * action from each. An empty string stands for no tip, no keys or no icon, and CommandSet tests
 * only its first character. Several keys are separated by "; ", as in Undo's Ctrl+Z and
 * Alt+Backspace, and every key of a row triggers the same action. A row carries no handler, so its
 * command stays disabled until something binds one.
 */
#include "CommandTable.h"

namespace norvane {

namespace {

using enum CommandId;
// App rows need only a handler to be enabled. This lets New, Open, Print Setup, Exit, About, Help
// and the Toolbar and Status Bar toggles work regardless of the documentActive condition.
constexpr auto App = CommandScope::Application;
// Doc rows are also disabled whenever the documentActive condition given to CommandSet is false,
// and that includes Cascade, Tile and Arrange Icons. A checkable row only makes its action
// checkable: the check mark comes from whatever condition BindChecked attaches, and it is
// refreshed with the enabled states. The Nudge rows bind the bare arrow keys, and the keys act on
// the owner widget.
constexpr auto Doc = CommandScope::Document;

// clang-format off
constexpr CommandRow table[] = {
    // id, text, tip, prompt, keys, icon, scope, checkable
    {New, "&New", "New", "Create a new document", "Ctrl+N", "new", App, false},
    {Open, "&Open...", "Open", "Open an existing document", "Ctrl+O", "open", App, false},
    {Close, "&Close", "", "Close the active document", "", "", Doc, false},
    {Save, "&Save", "Save", "Save the active document", "Ctrl+S", "save", Doc, false},
    {SaveAs, "Save &As...", "", "Save the active document with a new name", "", "", Doc, false},
    {Print, "&Print...", "Print", "Print the active document", "Ctrl+P", "print", Doc, false},
    {PrintPreview, "Print Pre&view", "", "Display full pages", "", "", Doc, false},
    {PrintSetup, "P&rint Setup...", "", "Change the printer and printing options", "", "", App, false},
    {FitPage, "Fit to page", "", "Shrink or stretch the document to fit on one printed page", "", "", Doc, true},
    {Exit, "E&xit", "", "Quit the application; prompts to save documents", "", "", App, false},

    {Undo, "&Undo", "Undo", "Undo the last action", "Ctrl+Z; Alt+Backspace", "", Doc, false},
    {Redo, "&Redo", "Redo", "Redo the previously undone action", "Ctrl+Y; Ctrl+Shift+Z", "", Doc, false},
    {Cut, "Cu&t", "Cut", "Cut the selection and put it on the Clipboard", "Ctrl+X; Shift+Del", "cut", Doc, false},
    {Copy, "&Copy", "Copy", "Copy the selection and put it on the Clipboard", "Ctrl+C; Ctrl+Ins", "copy", Doc, false},
    {Paste, "&Paste", "Paste", "Insert Clipboard contents", "Ctrl+V; Shift+Ins", "paste", Doc, false},
    {Delete, "&Delete", "Delete", "Delete the selected items", "Del", "delete", Doc, false},
    {SelectAll, "Select &All", "", "Select every shown item", "Ctrl+A", "", Doc, false},
    {CopyDiagram, "Copy Diagram", "", "Copies the entire diagram to the clipboard", "", "", Doc, false},

    {ToggleToolbar, "&Toolbar", "", "Show or hide the toolbar", "", "", App, true},
    {ToggleStatusBar, "&Status Bar", "", "Show or hide the status bar", "", "", App, true},
    {ShowEntities, "&Entities", "", "Toggle display of entities", "", "", Doc, true},
    {ShowAttributes, "&Attributes", "", "Toggle display of attributes", "", "", Doc, true},
    {ShowRelationships, "&Relationships", "", "Toggle display of relationships", "", "", Doc, true},
    {ShowCardPart, "&Cardinality / Participation", "", "Toggle display of cardinality and participation constraints", "", "", Doc, true},
    {ShowLabels, "&Diagram Notes", "", "Toggle display of labels", "", "", Doc, true},
    {ShowDJs, "Design &Justification", "", "Toggle display of design justifications", "", "", Doc, true},
    {ShowGenHier, "&Generalization Hierarchies", "", "Toggle display of generalization hierarchies", "", "", Doc, true},
    {EditOptions, "Options...", "", "Change the display and editing options", "F2", "", Doc, false},
    {Summary, "Diagram Summary...", "", "Display object comments and summary of diagram", "", "", Doc, false},
    {Check, "Check Diagram...", "", "Perform consistency check on diagram", "", "", Doc, false},
    {JustificationText, "Design Justification Text...", "Design Justification Text", "Display text of design justifications", "", "justification-text", Doc, false},
    {SummaryTool, "Summary", "Summary", "Display object comments and summary of diagram", "", "summary", Doc, false},
    {CheckTool, "Check Diagram", "Check Diagram", "Perform consistency check on diagram", "", "check", Doc, false},

    {InsertEntity, "&Entities...", "", "Entity dialog box", "Shift+E", "", Doc, false},
    {InsertAttribute, "&Attributes...", "", "Attribute dialog box", "Shift+A", "", Doc, false},
    {InsertRelationship, "&Relationships...", "", "Relationship dialog box", "Shift+R", "", Doc, false},
    // The menu has always shown Shift+D for notes, so that is the key bound.
    {InsertNote, "&Diagram Notes...", "", "Label dialog box", "Shift+D", "", Doc, false},
    {InsertJustification, "Design &Justifications...", "", "Design Justification dialog box", "Shift+J", "", Doc, false},
    {EntityTool, "Entity", "Entity", "Insert entities", "", "entity", Doc, false},
    {AttributeTool, "Attribute", "Attribute", "Insert attributes", "", "attribute", Doc, false},
    {RelationshipTool, "Relationship", "Relationship", "Insert relationships", "", "relationship", Doc, false},
    {NoteTool, "Diagram Notes", "Diagram Notes", "Insert diagram notes", "", "note", Doc, false},
    {JustificationTool, "Design Justification", "Design Justification", "Insert design justification", "", "justification", Doc, false},

    {SelectMode, "&Select Mode", "Select Mode", "Select Mode", "Shift+S", "select", Doc, true},
    {ConnectMode, "&Connect Mode", "Connect Mode", "Connect Mode", "Shift+C", "connect", Doc, true},

    {BringToFront, "Bring to Front", "", "Bring object to foreground", "", "", Doc, false},
    {SendToBack, "Send to Back", "", "Send object o background", "", "", Doc, false},
    {OneMandatory, "One Mandatory", "", "", "", "", Doc, false},
    {OneOptional, "One Optional", "", "", "", "", Doc, false},
    {ManyMandatory, "Many Mandatory", "", "", "", "", Doc, false},
    {ManyOptional, "Many Optional", "", "", "", "", Doc, false},
    {ClearCardPart, "Clear Cardinality and Participation", "", "", "", "", Doc, false},
    {AutoPosition, "Auto Position", "", "", "", "", Doc, true},
    {NudgeDown, "Nudge Down", "", "", "Down", "", Doc, false},
    {NudgeLeft, "Nudge Left", "", "", "Left", "", Doc, false},
    {NudgeUp, "Nudge Up", "", "", "Up", "", Doc, false},
    {NudgeRight, "Nudge Right", "", "", "Right", "", Doc, false},

    {Cascade, "&Cascade", "", "Arrange windows so they overlap", "", "", Doc, false},
    {Tile, "&Tile", "", "Arrange windows as non-overlapping tiles", "", "", Doc, false},
    {ArrangeIcons, "&Arrange Icons", "", "Arrange icons at the bottom of the window", "", "", Doc, false},

    {About, "&About Norvane...", "", "Display program information, version number and copyright", "", "", App, false},
    {Help, "&Help...", "", "List Help topics", "F1", "", App, false},
};
// clang-format on

} // namespace

// Gives callers the rows without exposing the array itself. The span points at constant storage
// that lives for the whole program, so it never dangles and may be walked any number of times. Its
// length follows the array, so a row added above reaches CommandSet with no other change, provided
// its CommandId exists.
std::span<const CommandRow> CommandTable()
{
    // The array converts to a span whose element count comes from the array's type.
    return table;
}

} // namespace norvane
