#pragma once

#include "DiagramEdits.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norvane {

class NorvaneDoc;

// The item payload that carries diagram items between documents and between running copies of
// the program.
//
// A copy takes what the user selected, completed so that nothing selected loses a part of
// itself: a selected entity or relationship takes all its attributes along, and the generated
// justification label never travels (the pasting document makes its own). A relationship
// travels only when it is selected itself; its ends are kept only when their entities travel
// too. The completed selection stays on screen, so the user sees what was copied.
class ClipboardPayload
{
public:
    // Completes the selection as described above.
    static void CompleteSelection(NorvaneDoc &doc);

    // Completes the selection and writes the payload of the selected items in list order,
    // sized exactly beforehand. Empty when nothing is selected, or when the payload would be
    // too large for its 32-bit total.
    static std::optional<std::string> Write(NorvaneDoc &doc);

    // The items of a payload in payload order, each still carrying its stored identifier and
    // the new one it was made with, ready for DiagramEdits::PasteGroup. A payload that is not
    // exactly what Write makes (a total that disagrees with the data, a record that runs past
    // the total, an unknown type code) throws PayloadError: nothing of it is pasted.
    static std::vector<DiagramEdits::PastedItem> Read(std::string_view payload);
};

} // namespace norvane
