#pragma once

#include <QString>

#include <string>

namespace norvane {

// Multi-line texts are stored with CR LF line breaks, as the files have always carried them;
// the editors' text boxes work with plain line feeds.
QString EditorText(const std::string &stored);
std::string StoredText(const QString &edited);

} // namespace norvane
