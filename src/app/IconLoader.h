#pragma once

#include <QIcon>

namespace norvane {

// The icon named `name` under :/icons, with a greyed, faded look of its own for the disabled
// state: the SVG icon engine would otherwise draw disabled buttons exactly like enabled ones.
QIcon LoadIcon(const QString &name);

} // namespace norvane
