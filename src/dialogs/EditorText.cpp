/*
 * Converts between stored CR LF text and the editors' LF text; storing first folds existing CR LF
 * pairs, so none of them becomes CR CR LF.
 */
#include "EditorText.h"

namespace norvane {

QString EditorText(const std::string &stored)
{
    QString text = QString::fromStdString(stored);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string StoredText(const QString &edited)
{
    QString text = edited;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toStdString();
}

} // namespace norvane
