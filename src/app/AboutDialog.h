/*
 * Declares the About box, a dialog whose content its constructor builds.
 */
#pragma once

#include <QDialog>

namespace norvane {

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
};

} // namespace norvane
