#pragma once

#include <QString>

#include <cstdint>

namespace norvane {

class NorvaneView;

// The one place where the property editors are opened. Each run is modal, is one undo step
// named after its editor, and ends with a settled repaint of the view.

// The editor of the item with this identifier, as a double click opens it: the item is shown
// first, an attribute together with its owner. Items without an editor open nothing.
void OpenEditorFor(NorvaneView &view, int32_t itemId);

// entityId -1: no entity is shown first.
void RunEntityEditor(NorvaneView &view, int32_t entityId = -1);
// ownerId: the entity or relationship whose attributes are listed, -1 for none chosen yet;
// attributeId: the attribute of that owner shown first, -1 for none.
void RunAttributeEditor(NorvaneView &view, int32_t ownerId = -1, int32_t attributeId = -1);
// relationshipId -1: no relationship is chosen first.
void RunRelationshipEditor(NorvaneView &view, int32_t relationshipId = -1);
// labelId -1: the first note is shown.
void RunLabelEditor(NorvaneView &view, int32_t labelId = -1);
// justificationId -1: no justification is chosen first.
void RunJustificationEditor(NorvaneView &view, int32_t justificationId = -1);

} // namespace norvane
