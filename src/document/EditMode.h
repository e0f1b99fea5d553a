#pragma once

namespace norvane {

// What the left button does on a canvas: select and move, or connect items by dragging.
enum class EditMode { Select = 0, Connect = 1 };

// One mode for the whole program: every canvas follows it, and a switch shows in all of them
// at the next pointer event. Select when the program starts.
inline EditMode &AppEditMode()
{
    static EditMode mode = EditMode::Select;
    return mode;
}

} // namespace norvane
