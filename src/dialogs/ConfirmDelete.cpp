/*
 * Gates a deletion behind a Yes/No warning while Safe Delete is on; any answer but Yes, closing
 * the box included, means no.
 */
#include "ConfirmDelete.h"

#include "model/Options.h"

#include <QMessageBox>

namespace norvane {

bool ConfirmDelete(QWidget *parent, const QString &message)
{
    if (!AppOptions().SafeDelete)
        return true;
    return QMessageBox::warning(parent,
                                QStringLiteral("Norvane"),
                                message,
                                QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace norvane
