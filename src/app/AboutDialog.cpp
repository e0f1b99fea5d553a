#include "AboutDialog.h"

#include "IconLoader.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

namespace norvane {

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Norvane"));
    auto *icon = new QLabel(this);
    icon->setPixmap(LoadIcon(QStringLiteral("norvane")).pixmap(32, 32));
    // NORVANE_VERSION must expand to a string literal, since it is joined to the neighbouring
    // literals at compile time.
    auto *text = new QLabel(QStringLiteral("Norvane Version " NORVANE_VERSION "\n"
                                           "An editor for Entity-Relationship diagrams\n"
                                           "Copyright (C) 2026 the Norvane developers"),
                            this);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    row->addWidget(buttons, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // Fixed to its own size hint, so the box cannot be resized.
    setFixedSize(sizeHint());
}

} // namespace norvane
