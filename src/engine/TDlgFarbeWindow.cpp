/*
 * Asks for one of four suits with a modal dialog that can be shown repeatedly. The constructor
 * builds the buttons once; each ChooseSuitDialog call gives them pictures and names, then runs the
 * dialog. A click stores its suit in result_ before closing, and the call returns that value.
 */
#include "engine/TDlgFarbeWindow.h"

#include "platform/HelpRequest.h"
#include "resources/ZZPictures.h"

#include <QGridLayout>
#include <QPushButton>

namespace
{

// Index k stands for suit k + 1 in all three tables and in buttons_, so their orders must agree.
const char *const kButtonNames[4] = {"BtnKaro", "BtnHerz", "BtnPik", "BtnKreuz"};
// Pictures of the suits 1 ... 4, French and German; Herz is the same in both.
const char *const kFrench[4] = {"regel-karo", "regel-herz", "regel-pik", "regel-kreuz"};
const char *const kGerman[4] = {"regel-schell", "regel-herz", "regel-laub", "regel-eichel"};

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
        connect(button, &QPushButton::clicked, this, [this, k] {
            result_ = k + 1;
            accept();
        });
        // Fills two rows of two: k = 2 (Pik) goes to row 1, column 0.
        grid->addWidget(button, k / 2, k % 2);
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
    if (preselected < 1 || preselected > 4)
        preselected = 1;
    // Set before exec, so closing without a click returns the preselection.
    result_ = preselected;
    buttons_[preselected - 1]->setDefault(true);
    buttons_[preselected - 1]->setFocus();
    exec();
    // The buttons outlive the call, and the next one may preselect another suit.
    buttons_[preselected - 1]->setDefault(false);
    return result_;
}
