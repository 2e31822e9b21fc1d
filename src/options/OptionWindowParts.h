// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QButtonGroup>
#include <QDialog>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// Radio buttons that together stand for one integer value. Unlike a plain
// exclusive group it can show "none chosen", which is how a stored value
// outside its range looks in the dialogs.
class RadioChoice : public QButtonGroup
{
public:
    explicit RadioChoice(QObject *parent) : QButtonGroup(parent) {}

    QRadioButton *Add(QBoxLayout *layout, const char *name, const QString &caption, int value);
    // Checks the button of the value; unchecks all when no button has it.
    void SetValue(int value);
    // The checked button's value; fallback when none is checked.
    int Value(int fallback = 0) const;
    // Whether the button of this value is checked.
    bool Is(int value) const;
};

// Pieces shared by the option dialogs: pages, buttons, named controls.
namespace OptionWindowParts
{

// The page control of a dialog. Every page title stays in view (no scroll
// arrows), so the dialog is as wide as its titles need.
QTabWidget *AddPages(QDialog *dialog, QBoxLayout *layout, const char *name);
// A new page of the tab control, with a vertical layout to fill.
QBoxLayout *AddPage(QTabWidget *tabs, const QString &title);
// A layout indented under the control before it (fields of a radio button).
QBoxLayout *AddIndented(QBoxLayout *layout);
QCheckBox *AddCheck(QBoxLayout *layout, const char *name, const QString &caption);
QSpinBox *AddSpin(QBoxLayout *layout, const char *name, const QString &label, int minimum, int maximum,
                  QLabel **labelOut = nullptr);
QLabel *AddLabel(QBoxLayout *layout, const QString &text);

// OK, "Abbruch" and the help button under the page control; returns OK.
// The help button and F1 in the dialog open helpContext. rowOut receives
// the row of the buttons, for one more at its left end.
QPushButton *AddButtons(QDialog *dialog, QBoxLayout *layout, int helpContext, QBoxLayout **rowOut = nullptr);

// Runs handler whenever one of the buttons is clicked by the person.
void OnClicks(std::initializer_list<QAbstractButton *> buttons, const std::function<void()> &handler);

// Unchecks and disables the box when off is true, otherwise enables it.
void Interlock(QCheckBox *box, bool off);

} // namespace OptionWindowParts
