// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/OptionWindowParts.h"

#include "platform/HelpRequest.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

// Builds the controls of option dialogs and lets a set of radio buttons be set and read as one
// integer. The Add functions create a control or layout, append it to the layout or tab control
// they are given and return it, so the order of calls is the order on screen. A dialog calls
// AddPages first, fills the layouts that AddPage returns, and puts AddButtons below them. OnClicks
// and Interlock then tie finished controls together.
QRadioButton *RadioChoice::Add(QBoxLayout *layout, const char *name, const QString &caption, int value)
{
    auto *button = new QRadioButton(caption);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    // The value doubles as the button's id in the group. It must not be -1, which makes
    // QButtonGroup pick an id of its own.
    addButton(button, value);
    return button;
}

void RadioChoice::SetValue(int value)
{
    // An exclusive group refuses to uncheck its checked button. With buttons 0 to 2 and value 7,
    // the old choice would stay without this switch.
    setExclusive(false);
    for (QAbstractButton *button : buttons())
        button->setChecked(id(button) == value);
    setExclusive(true);
}

int RadioChoice::Value(int fallback) const
{
    // checkedId() is -1 when nothing is checked, so the button is tested first.
    return checkedButton() ? checkedId() : fallback;
}

bool RadioChoice::Is(int value) const
{
    QAbstractButton *b = button(value);
    return b && b->isChecked();
}

namespace OptionWindowParts
{

QTabWidget *AddPages(QDialog *dialog, QBoxLayout *layout, const char *name)
{
    auto *tabs = new QTabWidget(dialog);
    tabs->setObjectName(QLatin1String(name));
    tabs->setUsesScrollButtons(false);
    layout->addWidget(tabs);
    return tabs;
}

QBoxLayout *AddIndented(QBoxLayout *layout)
{
    auto *indented = new QVBoxLayout;
    indented->setContentsMargins(24, 0, 0, 0);
    layout->addLayout(indented);
    return indented;
}

QBoxLayout *AddPage(QTabWidget *tabs, const QString &title)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 12, 16, 12);
    tabs->addTab(page, title);
    return layout;
}

QCheckBox *AddCheck(QBoxLayout *layout, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

QSpinBox *AddSpin(QBoxLayout *layout, const char *name, const QString &label, int minimum, int maximum,
                  QLabel **labelOut)
{
    auto *row = new QHBoxLayout;
    auto *text = new QLabel(label);
    auto *spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(minimum, maximum);
    spin->setMinimumWidth(70);
    text->setBuddy(spin);
    row->addWidget(text);
    // The stretch keeps the label left and lines up the spin boxes of several rows at the right
    // edge.
    row->addStretch(1);
    row->addWidget(spin);
    layout->addLayout(row);
    if (labelOut)
        *labelOut = text;
    return spin;
}

QLabel *AddLabel(QBoxLayout *layout, const QString &text)
{
    auto *label = new QLabel(text);
    layout->addWidget(label);
    return label;
}

QPushButton *AddButtons(QDialog *dialog, QBoxLayout *layout, int helpContext, QBoxLayout **rowOut)
{
    auto *row = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"));
    cancel->setObjectName(QStringLiteral("BtnAbbruch"));
    auto *help = new QPushButton(QStringLiteral("Hilfe"));
    help->setObjectName(QStringLiteral("BtnHilfe"));
    HelpRequest::Attach(dialog, helpContext);
    HelpRequest::AttachButton(help, helpContext);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(help);
    layout->addLayout(row);
    if (rowOut)
        *rowOut = row;
    return ok;
}

void OnClicks(std::initializer_list<QAbstractButton *> buttons, const std::function<void()> &handler)
{
    // Each connection holds its own copy of handler and ends with its button. Anything handler
    // refers to must live as long as the buttons. Setting a check from code, as SetValue does,
    // emits no clicked signal.
    for (QAbstractButton *button : buttons)
        QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
}

void Interlock(QCheckBox *box, bool off)
{
    if (off)
        box->setChecked(false);
    // Lifting the interlock does not bring back a check removed earlier.
    box->setEnabled(!off);
}

} // namespace OptionWindowParts
