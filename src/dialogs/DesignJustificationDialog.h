#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace norvane {

class DesignJustification;
class NorvaneDoc;
class NorvaneView;

// Lists the design justifications by number, edits the text of the chosen one, creates,
// deletes and renumbers them. The justification label that gathers their texts is brought up
// to date whenever the dialog closes.
class DesignJustificationDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens with no justification chosen.
    explicit DesignJustificationDialog(NorvaneView &view, QWidget *parent = nullptr);

    // Chooses the justification to show first; an identifier of no justification changes
    // nothing.
    void SetStart(int32_t justificationId);

    DesignJustification *Current() const;

    void done(int result) override;

private:
    void LoadList();
    void SelectEntry(int row);
    void ChooseEntry();
    void Refresh();
    void TextEdited();
    void NewJustification();
    void DeleteJustification();
    void Renumber();

    NorvaneDoc &doc_;
    QPointer<NorvaneView> view_;
    int32_t currentId_ = -1;
    bool showing_ = false;
    // The document is closing under the dialog: nothing more is written.
    bool closing_ = false;

    QListWidget *list_;
    QPlainTextEdit *text_;
    QPushButton *close_;
    QPushButton *new_;
    QPushButton *delete_;
    QPushButton *renumber_;
};

} // namespace norvane
