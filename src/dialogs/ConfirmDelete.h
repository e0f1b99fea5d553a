#pragma once

#include <QString>

class QWidget;

namespace norvane {

// Asks the Yes/No question before an editor deletes something, while the Safe Delete setting
// is on; with it off the answer is yes without a question. No is the default button, so that
// Enter pressed by habit deletes nothing.
bool ConfirmDelete(QWidget *parent, const QString &message);

} // namespace norvane
