#pragma once

#include <QString>

#include <memory>

class QMimeData;

namespace norvane {

class NorvaneDoc;
class NorvaneView;
struct DrawingTools;

// Cut, Copy, Paste and Copy Diagram of one canvas through the system clipboard. The items
// travel as our own payload under a private MIME type, beside a picture of them (SVG and PNG)
// for other programs; text from other programs pastes as a note. Each command that changes the
// diagram is one undo step.
class ClipboardTransfer
{
public:
    // The MIME type of the item payload.
    static const QString ItemsMimeType;

    explicit ClipboardTransfer(NorvaneView &view)
        : view_(view)
    {}

    // Copies the selection, completed as ClipboardPayload describes; the completed selection
    // stays. With nothing selected the clipboard is left alone. Returns whether it was written.
    bool Copy();
    // Asks first while Safe Delete is on, then copies and deletes what was copied.
    void Cut();
    void Paste();
    // Copies every shown item; the selection stays exactly as it was.
    void CopyDiagram();

    // The payload and pictures of the selected items, after completing the selection; null
    // when nothing is selected.
    static std::unique_ptr<QMimeData> SelectionMimeData(NorvaneDoc &doc, const DrawingTools &tools);

private:
    NorvaneView &view_;
};

} // namespace norvane
