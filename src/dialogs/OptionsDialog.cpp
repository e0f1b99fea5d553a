/*
 * Builds one check box for each boolean member of Options, from a table. Each box is bound by a
 * pointer to member, so a single lambda form writes any setting into AppOptions when its box is
 * clicked. rows_ keeps the box and setting pairs, so RefreshChecks, RestoreDefaults and Box all
 * walk the same rows.
 */
#include "OptionsDialog.h"

#include "model/Options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace norvane {

OptionsDialog::OptionsDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Options"));
    auto *display = new QGroupBox(QStringLiteral("Display"), this);
    auto *displayLayout = new QVBoxLayout(display);
    auto *other = new QGroupBox(QStringLiteral("Other Options"), this);
    auto *otherLayout = new QVBoxLayout(other);

    struct Item
    {
        const char *text;
        // A pointer to a bool member of Options, applied to AppOptions() with .* both when reading
        // and when writing.
        bool Options::*setting;
        QVBoxLayout *layout;
    };
    const Item items[] = {
        {"Entities", &Options::ShowEntities, displayLayout},
        {"Attributes", &Options::ShowAttributes, displayLayout},
        {"Relationships", &Options::ShowRelationships, displayLayout},
        {"Diagram Notes", &Options::ShowLabels, displayLayout},
        {"Design Justifications", &Options::ShowDJs, displayLayout},
        {"Cardinality / Participation", &Options::ShowCardPart, displayLayout},
        {"Generalization Hierarchy", &Options::ShowGenHier, displayLayout},
        {"Group Move", &Options::GroupMove, otherLayout},
        {"Safe Delete", &Options::SafeDelete, otherLayout},
    };
    for (const Item &item : items) {
        auto *box = new QCheckBox(QLatin1String(item.text), this);
        item.layout->addWidget(box);
        // The member pointer is copied into the lambda because item refers to the local table,
        // which is gone when the constructor returns.
        const auto setting = item.setting;
        // The lambda listens to clicked rather than toggled, because clicked fires only on user
        // action, so the setChecked calls in RefreshChecks write nothing back.
        connect(box, &QCheckBox::clicked, this, [setting](bool checked) {
            AppOptions().*setting = checked;
        });
        rows_.push_back({box, item.setting});
    }
    otherLayout->addStretch();

    auto *close = new QPushButton(QStringLiteral("Close"), this);
    auto *defaults = new QPushButton(QStringLiteral("Default"), this);
    // Neither button becomes the default when it has the focus, so pressing Enter does not trigger
    // Close or Default.
    close->setAutoDefault(false);
    defaults->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(defaults, &QPushButton::clicked, this, &OptionsDialog::RestoreDefaults);

    auto *groups = new QHBoxLayout;
    groups->addWidget(display);
    groups->addWidget(other, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(close);
    buttons->addWidget(defaults);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The dialog size is fixed to what the layout asks for, so it cannot be resized.
    setFixedSize(sizeHint());
    // The boxes are created unchecked; this marks them from the current settings.
    RefreshChecks();
}

void OptionsDialog::RefreshChecks()
{
    for (const Row &row : rows_)
        row.box->setChecked(AppOptions().*row.setting);
}

void OptionsDialog::RestoreDefaults()
{
    for (const Row &row : rows_)
        AppOptions().*row.setting = true;
    RefreshChecks();
}

QCheckBox *OptionsDialog::Box(const QString &text) const
{
    // Matches the caption exactly, for example Box("Safe Delete"); an unknown caption returns
    // nullptr.
    for (const Row &row : rows_) {
        if (row.box->text() == text)
            return row.box;
    }
    return nullptr;
}

} // namespace norvane
