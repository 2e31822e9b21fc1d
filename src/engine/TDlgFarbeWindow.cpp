// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TDlgFarbeWindow.h"

#include "platform/HelpRequest.h"
#include "resources/ZZPictures.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace
{

// Runs a modal dialog that asks for a suit and returns it as 1 ... 4. The constructor builds the
// four buttons once; ChooseSuitDialog gives them the pictures and names for each question, sets
// the preselection and runs the dialog. A click stores its suit in result_ and closes the dialog,
// and ChooseSuitDialog hands that value back. Arrow keys pass through eventFilter, which asks
// SuitAfterArrow for the next button. Array index k stands for suit k + 1 throughout.
const char *const kButtonNames[4] = {"BtnKaro", "BtnHerz", "BtnPik", "BtnKreuz"};
// Pictures of the suits 1 ... 4, French and German; Herz is the same in both.
const char *const kFrench[4] = {"regel-karo", "regel-herz", "regel-pik", "regel-kreuz"};
const char *const kGerman[4] = {"regel-schell", "regel-herz", "regel-laub", "regel-eichel"};
// The buttons lie in rows of two: Karo Herz / Pik Kreuz.
constexpr int kColumns = 2;
constexpr int kRows = 4 / kColumns;
struct ArrowStep {
    int key, rows, columns;
};
// eventFilter also uses this table to tell arrow keys from other keys, so both places follow from
// one list.
constexpr ArrowStep kArrowSteps[] = {{Qt::Key_Left, 0, -1}, {Qt::Key_Right, 0, 1}, {Qt::Key_Up, -1, 0}, {Qt::Key_Down, 1, 0}};

} // namespace

TDlgFarbeWindow::TDlgFarbeWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDlgFarbe"));
    setWindowTitle(QStringLiteral("Welche Farbe jetzt?"));
    HelpRequest::Attach(this, HelpContext::Farbe);
    auto *grid = new QGridLayout(this);
    for (int k = 0; k < 4; ++k) {
        auto *button = new QPushButton(this);
        button->setObjectName(QLatin1String(kButtonNames[k]));
        button->setIconSize(QSize(33, 33));
        button->setMinimumSize(110, 48);
        // k is captured by value, as the loop variable no longer exists when a button is clicked.
        connect(button, &QPushButton::clicked, this, [this, k] {
            result_ = k + 1;
            accept();
        });
        grid->addWidget(button, k / kColumns, k % kColumns);
        // The buttons' own arrow keys walk the focus chain, which is not the layout.
        button->installEventFilter(this);
        buttons_[k] = button;
    }
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

int TDlgFarbeWindow::ChooseSuitDialog(int preselected, bool germanSuits, const QStringList &suitNames)
{
    const qreal dpr = devicePixelRatioF();
    for (int k = 0; k < 4; ++k) {
        const char *picture = germanSuits ? kGerman[k] : kFrench[k];
        buttons_[k]->setIcon(QIcon(ZZPictures::Pixmap(QLatin1String(picture), QSize(33, 33), dpr)));
        buttons_[k]->setText(k < suitNames.size() ? suitNames[k] : QString());
    }
    // Must come before the indexing below: a preselection of 0 would read buttons_[-1].
    if (preselected < 1 || preselected > 4)
        preselected = 1;
    // Set before exec, so that closing the dialog without a click returns the preselection and not
    // the answer to an earlier question.
    result_ = preselected;
    buttons_[preselected - 1]->setDefault(true);
    buttons_[preselected - 1]->setFocus();
    exec();
    buttons_[preselected - 1]->setDefault(false);
    return result_;
}

int TDlgFarbeWindow::SuitAfterArrow(int suit, int key)
{
    if (suit < 1 || suit > 4)
        return suit;
    for (const ArrowStep &step : kArrowSteps) {
        if (step.key != key)
            continue;
        // Suit 2 with Key_Down: row 0 + 1 = 1, column 1, giving 1 * 2 + 1 + 1 = 4. Suit 2 with
        // Key_Right reaches column 2, which is outside, so it stays 2.
        const int row = (suit - 1) / kColumns + step.rows, column = (suit - 1) % kColumns + step.columns;
        if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
            return suit;
        return row * kColumns + column + 1;
    }
    return suit;
}

bool TDlgFarbeWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool arrow = std::any_of(std::begin(kArrowSteps), std::end(kArrowSteps),
                                       [key](const ArrowStep &step) { return step.key == key; });
        for (int k = 0; arrow && k < 4; ++k)
            if (watched == buttons_[k]) {
                buttons_[SuitAfterArrow(k + 1, key) - 1]->setFocus(Qt::TabFocusReason);
                // Consumed at the edge too, where the focus stays put; otherwise the button would
                // handle the key itself and move along the focus chain.
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
