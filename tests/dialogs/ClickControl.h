#pragma once

#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace norvane::test {

// Clicks a control where a user would: a check box or radio button on its indicator (its middle
// may lie beyond its caption, where a click does nothing), anything else in its middle.
inline void ClickControl(QWidget &control)
{
    QPoint at = control.rect().center();
    const bool check = qobject_cast<QCheckBox *>(&control) != nullptr;
    if (check || qobject_cast<QRadioButton *>(&control)) {
        QStyleOptionButton option;
        option.initFrom(&control);
        at = control.style()
                 ->subElementRect(check ? QStyle::SE_CheckBoxIndicator
                                        : QStyle::SE_RadioButtonIndicator,
                                  &option,
                                  &control)
                 .center();
    }
    QTest::mouseClick(&control, Qt::LeftButton, {}, at);
}

} // namespace norvane::test
