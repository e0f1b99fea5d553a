#pragma once

#include <QDialog>

#include <vector>

class QCheckBox;

namespace norvane {

struct Options;

// Switches the display and behaviour settings. Each click takes effect at once; there is no
// cancel.
class OptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OptionsDialog(QWidget *parent = nullptr);

    // Marks every box whose setting is on.
    void RefreshChecks();
    // Turns every setting of the dialog on.
    void RestoreDefaults();
    QCheckBox *Box(const QString &text) const;

private:
    struct Row
    {
        QCheckBox *box;
        bool Options::*setting;
    };
    std::vector<Row> rows_;
};

} // namespace norvane
