// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableHint.h"

#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "options/TDlgTeilnehmer.h"
#include "players/TZZComputerPlayer.h"
#include "table/TableTimings.h"
#include "table/TableWords.h"

#include <QAccessible>
#include <QLabel>
#include <QShortcut>
#include <QWidget>

namespace
{

// Right of the person's turn marker, above the hand.
constexpr QPoint kBubblePlace{338, 264};

} // namespace

// The bubble is a child of the surface and the shortcut a child of its window, so Qt deletes them
// with those and not with this object.
TableHint::TableHint(TZZEngine &engine, QWidget *surface, QObject *parent) : QObject(parent), engine_(engine)
{
    random_.SeedFromClock();
    bubble_ = new QLabel(surface);
    bubble_->setObjectName(QStringLiteral("Tipp"));
    bubble_->setTextFormat(Qt::PlainText);
    bubble_->setStyleSheet(QStringLiteral(
        "QLabel { background: #fff8c0; color: black; border: 1px solid #806000; border-radius: 4px; padding: 1px 6px; }"));
    bubble_->hide();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TableHint::Hide);
    // Esc closes the bubble; while none is up it is left to others.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), surface->window());
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TableHint::Hide);
}

// Builds the mask in one of two ways: without an armed Runde it intersects the engine's legal
// cards with the hand, with one it asks Judge about each card. Advise scores the hand with the
// same mask.
uint32_t TableHint::PlayableCards() const
{
    const TZZEngine &e = engine_;
    if (!e.LocalSeatOnTurn() || e.MoveKind != 0)
        return 0;
    // An armed announcement refuses by value: each card is judged by itself
    // (Judge only reads; CheckLegal would disarm it).
    if (!e.RundeArmed())
        return e.LegalCards() & [&] {
            // Positions in a hand count from 1, hence the loop up to and including Count().
            uint32_t hand = 0;
            for (int p = 1; p <= e.Hand(1).Count(); ++p)
                hand |= 1u << e.Hand(1).At(p).Index();
            return hand;
        }();
    uint32_t legal = 0;
    for (int p = 1; p <= e.Hand(1).Count(); ++p) {
        const TZZKarte &card = e.Hand(1).At(p);
        // A true result from Judge is a refusal, so only cards it does not refuse get their bit.
        if (!e.Judge(card.Suit, card.Value))
            legal |= 1u << card.Index();
    }
    return legal;
}

// Tries a card first and falls back to drawing or passing. A forced penalty skips the search for a
// card; otherwise the computer player's scoring and choice run on the person's playable cards.
// Each call may draw from random_, so two calls in the same position need not agree on a tie.
TableHint::Advice TableHint::Advise()
{
    const TZZEngine &e = engine_;
    Advice advice;
    if (!e.LocalSeatOnTurn() || e.MoveKind != 0)
        return advice;
    const TDlgRegeln &r = e.Regeln();
    const int state = e.RuleState;
    // Penalties that leave no choice: whatever is clicked draws them.
    const bool forced = (state >= 14 && state <= 17 && !r.SiebenWeitergeben()) ||
                        (state >= 10 && state <= 13 && !r.DameWeitergeben()) || state == 9;
    if (!forced) {
        TZZComputerPlayer::Candidates cands;
        TZZComputerPlayer::ScoreHand(e, KindTaktisch, PlayableCards(), cands);
        const TZZComputerPlayer::Choice choice = TZZComputerPlayer::Choose(e, cands, random_);
        // Without a chosen card control falls through to the draw or pass below.
        if (choice.card) {
            advice.kind = Advice::Card;
            advice.suit = choice.card->Suit;
            advice.value = choice.card->Value;
            // An announcement already armed is not advised a second time.
            advice.runde = choice.runde && !e.RundeArmed();
            return advice;
        }
    }
    // Nothing to lay: a draw, which in these states (or with nothing to draw) is a pass.
    const bool pass = !forced && (state == 8 || state == 6 || e.DrawPile().Empty());
    // A forced penalty stays a draw even when the draw pile is empty, because pass requires that
    // nothing is forced.
    advice.kind = pass ? Advice::Pass : Advice::Draw;
    return advice;
}

QString TableHint::Text(const Advice &advice) const
{
    switch (advice.kind) {
    case Advice::NotOnTurn:
        return QStringLiteral("Tipp: Du bist nicht am Zug.");
    case Advice::Card: {
        const QString card =
            TableWords::CardName(TableWords::CardNames::From(engine_.Allgemein()), advice.suit, advice.value);
        return advice.runde ? QStringLiteral("Tipp: Runde ansagen, dann ") + card : QStringLiteral("Tipp: ") + card;
    }
    case Advice::Draw:
        return QStringLiteral("Tipp: ziehen");
    case Advice::Pass:
        return QStringLiteral("Tipp: aussetzen");
    }
    return QString();
}

// The text is set before adjustSize, which measures it, and the place is worked out again from the
// last known table rectangle. Calling this while a bubble is up replaces the text and starts the
// full display time anew.
TableHint::Advice TableHint::Show()
{
    const Advice advice = Advise();
    const QString text = Text(advice);
    bubble_->setText(text);
    bubble_->setAccessibleName(text);
    bubble_->adjustSize();
    Place(table_);
    bubble_->raise();
    bubble_->show();
    // Enabled only from here until Hide, which the timer, the key and outside callers share.
    escape_->setEnabled(true);
    timer_.start(TableTimings::kHintMs);
    if (QAccessible::isActive()) {
        QAccessibleEvent alert(bubble_, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    // Sent last, when the bubble is already up; a draw or a pass has no card to focus.
    if (advice.kind == Advice::Card)
        emit cardAdvised(CardIndex(advice.suit, advice.value));
    return advice;
}

void TableHint::Place(const QRect &table)
{
    table_ = table;
    // The offset is meant for a table 632 wide and grows with the width alone: at 948 the factor
    // is 1.5 and the bubble sits at (507, 396) from the table's corner.
    bubble_->move(table.topLeft() + kBubblePlace * (qreal(table.width()) / 632));
}

void TableHint::Hide()
{
    // Stopped here as well, so that a bubble closed early leaves no timeout behind that would cut
    // the next one short.
    timer_.stop();
    escape_->setEnabled(false);
    bubble_->hide();
}

bool TableHint::Shown() const
{
    // Also false while the surface itself is hidden, since Qt counts a child of a hidden widget as
    // not visible.
    return bubble_->isVisible();
}
