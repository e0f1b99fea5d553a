#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace norvane {

class Label;
class NorvaneDoc;
class NorvaneView;

// "Diagram Notes": steps through the document's notes one at a time and edits the text of the
// current one; creates and deletes notes. The generated justification label is never shown.
class LabelDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens on the first note, if there is one.
    explicit LabelDialog(NorvaneView &view, QWidget *parent = nullptr);

    // Shows this note instead; an identifier of no listed note changes nothing.
    void SetStart(int32_t labelId);

    // The note shown, or none.
    Label *Current() const;

private:
    void LoadLabels();
    void SelectLabel(int32_t id);
    void Refresh();
    void TextEdited();
    void NewLabel();
    void DeleteLabel();
    void Step(int delta);

    NorvaneDoc &doc_;
    QPointer<NorvaneView> view_;
    // The notes by identifier, in the document's order.
    std::vector<int32_t> labels_;
    int index_ = -1;
    bool showing_ = false;

    QPlainTextEdit *text_;
    QPushButton *close_;
    QPushButton *previous_;
    QPushButton *next_;
    QPushButton *new_;
    QPushButton *delete_;
};

} // namespace norvane
