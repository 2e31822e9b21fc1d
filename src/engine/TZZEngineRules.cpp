// SPDX-License-Identifier: GPL-3.0-or-later
// Card effects, move legality, penalties and the rule indicator.
#include "engine/ComputerPlayer.h"
#include "engine/TZZDebugLog.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgRegeln.h"
#include "platform/ZZRandom.h"

namespace
{
using Refusal = TZZEngine::Refusal;
// The number is the sound event and the text the message, in which marks such as #D# are replaced
// by SubstituteNames. Refused recognises kNotInRunde by its address, so Judge must hand out these
// objects themselves and not copies.
constexpr Refusal kNotInRunde{21, u"Diese Karte geht nicht bei Regel Runde!"};
constexpr Refusal kServeValue{21, u" Kartenwert bedienen oder ziehen."};
constexpr Refusal kServeSieben{21, u"Sieben bedienen oder ziehen."};
constexpr Refusal kDraw{21, u"Ziehen"};
constexpr Refusal kServeDame{21, u"#D# bedienen oder ziehen."};
constexpr Refusal kServeAcht{21, u"Acht bedienen oder aussetzen."};
constexpr Refusal kDameWithKoenig{21, u"#D# mit #K# bedienen oder ziehen."};
constexpr Refusal kBubeSuitOrValue{21, u"Farbe oder Wert bedienen oder ziehen."};
constexpr Refusal kBubeOnBube{21, u"#B# auf #B# geht nicht."};
constexpr Refusal kServeWish[4] = {
    {20, u"#KA# bedienen."}, {20, u"#HE# bedienen."}, {20, u"#PI# bedienen."}, {20, u"#KR# bedienen."}};
constexpr Refusal kSuitOrValue{20, u"Farbe oder Wert bedienen oder ziehen."};

// Sets of card indices: all cards, those of one suit, those of one value
// (none for a suit or value outside the deck).
constexpr uint32_t kAllCards = 0xFFFFFFFFu;
// A suit takes eight neighbouring bits: suit 2 gives 0xFF00. The range test keeps suit 0, used for
// an empty discard pile, from causing a negative shift.
constexpr uint32_t SuitCards(int suit)
{
    return suit >= Karo && suit <= Kreuz ? 0xFFu << (8 * (suit - 1)) : 0;
}
// One bit per suit, eight apart: value 3 gives 0x04040404.
constexpr uint32_t ValueCards(int value)
{
    return value >= Sieben && value <= As ? 0x01010101u << (value - 1) : 0;
}
} // namespace

// No text is made here: the silent test runs for every card of a computer's hand.
const TZZEngine::Refusal *TZZEngine::Judge(int suit, int value) const
{
    // The first rule broken decides the answer, and nullptr means the card may be laid. The armed
    // Runde is tested before the state, and Refused disarms it on this very refusal.
    if (RundeArmed() && !IsPlainValue(value))
        return &kNotInRunde;
    const TZZKarte *top = DiscardPile().CardAt(0);
    const int topSuit = top ? top->Suit : 0;
    const int topValue = top ? top->Value : 0;
    const int state = RuleState;
    // The obligations 5 ... 22 (the states are disjoint, so at most one applies).
    if (state >= 5) {
        // A value that meets its obligation is not accepted yet but goes on to the general rules
        // below. State 5 is different: it accepts a Koenig of any suit at once. States 6 and 7 set
        // no obligation.
        if (IsRundeState(state)) {
            if (value != topValue)
                return &kServeValue;
        } else if (InRange(state, 14, 17)) {
            if (value != Sieben && !regeln_.SiebenNurGezogene())
                return regeln_.SiebenWeitergeben() ? &kServeSieben : &kDraw;
        } else if (InRange(state, 10, 13)) {
            if (value != Dame)
                return regeln_.DameWeitergeben() ? &kServeDame : &kDraw;
        } else if (state == 9) {
            return &kDraw;
        } else if (state == 8) {
            if (value != Acht)
                return &kServeAcht;
        } else if (state == 5) {
            return value == Koenig ? nullptr : &kDameWithKoenig;
        }
    }
    // A Bube is settled in this block, so neither a wish nor state -1 has any bearing on it.
    // BubeAufBube() being true is what forbids a Bube on a Bube.
    if (value == Bube) {
        if (suit != topSuit && !regeln_.BubeAlleFarben())
            return &kBubeSuitOrValue;
        if (topValue == Bube && regeln_.BubeAufBube())
            return &kBubeOnBube;
        return nullptr;
    }
    // A wish replaces the suit and value of the top card: with Herz wished, a card of another suit
    // that matches the top value is refused.
    if (InRange(state, 1, 4))
        return suit == state ? nullptr : &kServeWish[state - 1];
    if (suit == topSuit || value == topValue || state == -1)
        return nullptr;
    return &kSuitOrValue;
}

// Judge's rules in its order, each narrowing the set rather than testing one card.
uint32_t TZZEngine::LegalCards() const
{
    const TZZKarte *top = DiscardPile().CardAt(0);
    const int topSuit = top ? top->Suit : 0;
    const int topValue = top ? top->Value : 0;
    const int state = RuleState;
    uint32_t obliged = kAllCards;
    if (state >= 5) {
        if (IsRundeState(state)) {
            obliged = ValueCards(topValue);
        } else if (InRange(state, 14, 17)) {
            if (!regeln_.SiebenNurGezogene())
                obliged = ValueCards(Sieben);
        } else if (InRange(state, 10, 13)) {
            obliged = ValueCards(Dame);
        } else if (state == 9) {
            return 0;
        } else if (state == 8) {
            obliged = ValueCards(Acht);
        } else if (state == 5) {
            // Returned at once, as in Judge, because a Koenig in state 5 needs neither the suit
            // nor the value of the top card.
            return ValueCards(Koenig);
        }
    }
    uint32_t buben = ValueCards(Bube);
    if (!regeln_.BubeAlleFarben())
        buben &= SuitCards(topSuit);
    if (topValue == Bube && regeln_.BubeAufBube())
        buben = 0;
    uint32_t others = SuitCards(topSuit) | ValueCards(topValue);
    if (InRange(state, 1, 4))
        others = SuitCards(state);
    else if (state == -1)
        others = kAllCards;
    // Buben are taken out of others because their own set has already decided them; otherwise a
    // Bube on top would let them in again by value although buben is 0. With top suit 2, value 3
    // and state 0, others is 0x0404FF04.
    return obliged & (buben | (others & ~ValueCards(Bube)));
}

void TZZEngine::Refused(const Refusal &refusal, bool report)
{
    if (report)
        ReportViolation(refusal.soundEvent, QString::fromUtf16(refusal.text));
    // Disarmed even when nothing is reported, so that the same card is no longer refused for the
    // Runde at the next try.
    if (&refusal == &kNotInRunde)
        ResetRunde(false);
}

void TZZEngine::ReportViolation(int soundEvent, const QString &text)
{
    table_.PlaySoundEvent(soundEvent, false);
    if (!allgemein_.QuietViolations)
        table_.ErrorBox(allgemein_.SubstituteNames(text, false));
}

bool TZZEngine::EffectAllowed(bool lastCardCounts) const
{
    // The drawing penalties of Sieben, Dame and Herz Koenig pass true: with Allerletzte on they
    // still apply when no more than one seat holds cards.
    return SeatsWithCards() > 1 || (lastCardCounts && regeln_.Allerletzte());
}

bool TZZEngine::Suppressed() const
{
    return (TurnCounter == 0 && !regeln_.GiltBeiStart()) || (FirstRound() && regeln_.GiltNichtInRunde1());
}

int TZZEngine::WishFor()
{
    if (IsComputerSeat(CurrentSeat))
        return computer_ ? computer_->ChooseSuit() : Karo;
    if (IsRemoteSeat(CurrentSeat)) {
        const int wish = RemoteWish;
        // The stored wish serves once. Left standing, it would repeat the old suit for a later
        // Bube that came without a wish.
        RemoteWish = 0;
        return InRange(wish, 1, 4) ? wish : Karo;
    }
    const int preselected = InRange(MoveSuit, 1, 4) ? int(MoveSuit) : int(Karo);
    const int chosen = table_.ChooseSuitDialog(preselected);
    // An answer outside 1 to 4 becomes the preselected suit, since the result goes into RuleState,
    // where other numbers mean other rules.
    return InRange(chosen, 1, 4) ? chosen : preselected;
}

void TZZEngine::ApplyCardEffect()
{
    const TZZKartenStapel &pile = DiscardPile();
    const int value = pile.ValueAt(0);
    const int suit = pile.SuitAt(0);
    // The branches are tried in order and the first match wins. An armed Runde comes before the
    // card's own effect and records its seat: seat 3 gives state 21. A card whose rule is off or
    // whose EffectAllowed fails runs on to ClearRule unless a later branch fits.
    if (RundeArmed()) {
        RuleState = 18 + CurrentSeat;
        table_.EffectFired(0);
        Report(TableMove::Runde, CurrentSeat, suit, value);
        table_.PlaySoundEvent(17, true);
        LogNumber(u"Runde gesetzt für ", CurrentSeat);
    } else if (value == Sieben && regeln_.SiebenZiehen() > 0 && EffectAllowed(true)) {
        // A suppressed Sieben leaves RuleState as it stands, for this branch keeps it from
        // reaching ClearRule. The other suppressed effects below behave the same way.
        if (Suppressed()) {
        } else if (InRange(RuleState, 14, 17)) {
            if (regeln_.SiebenWeitergeben()) {
                // A further Sieben raises the state by one, so 14 + n stands for n + 1 of them:
                // the second makes 15 and calls ChainSound(1). PenaltyDraw reads the count back
                // from the state.
                ++RuleState;
                table_.EffectFired(Sieben);
                ChainSound(RuleState - 14);
            }
        } else {
            RuleState = 14;
            table_.EffectFired(Sieben);
            table_.PlaySoundEvent(7, true);
        }
    } else if (value == Acht && regeln_.AchtAussetzen() && EffectAllowed(false)) {
        if (Suppressed()) {
        } else if (RuleState == 8) {
            table_.EffectFired(Acht);
            table_.PlaySoundEvent(13, true);
        } else {
            RuleState = 8;
            table_.EffectFired(Acht);
            table_.PlaySoundEvent(12, true);
        }
    } else if (value == Acht && regeln_.AchtMussNochmal() && EffectAllowed(false)) {
        if (!Suppressed()) {
            RuleState = 7;
            table_.EffectFired(Acht);
            if (CurrentSeat == 1)
                table_.PlaySoundEvent(15, true);
        }
    } else if (value == Neun && regeln_.NeunDarfNochmal() && EffectAllowed(false)) {
        if (!Suppressed()) {
            RuleState = 6;
            table_.EffectFired(Neun);
            if (CurrentSeat == 1)
                table_.PlaySoundEvent(15, true);
        }
    } else if (value == Bube && regeln_.BubeAktiv() && EffectAllowed(false)) {
        // For the start card no seat is asked for a wish. State -1 makes Judge accept any card
        // that is not a Bube, which keeps its own rules.
        if (TurnCounter == 0) {
            if (regeln_.GiltBeiStart()) {
                RuleState = -1;
                table_.EffectFired(Bube);
            }
        } else if (!(FirstRound() && regeln_.GiltNichtInRunde1())) {
            const int wish = WishFor();
            RuleState = wish;
            table_.EffectFired(Bube);
            Report(TableMove::Wished, CurrentSeat, wish);
            table_.PlaySoundEvent(2 + wish, false);
        }
    } else if (value == Dame && regeln_.DameMitKoenig() && EffectAllowed(false)) {
        if (!Suppressed()) {
            RuleState = 5;
            table_.EffectFired(Dame);
            table_.PlaySoundEvent(16, true);
        }
    } else if (value == Dame && regeln_.DameZiehen() && EffectAllowed(true)) {
        if (Suppressed()) {
        } else if (InRange(RuleState, 10, 13)) {
            if (regeln_.DameWeitergeben()) {
                ++RuleState;
                table_.EffectFired(Dame);
                ChainSound(RuleState - 10);
            }
        } else {
            RuleState = 10;
            table_.EffectFired(Dame);
            table_.PlaySoundEvent(7, true);
        }
    } else if (value == Koenig && regeln_.HerzKoenig() && EffectAllowed(true) && suit == Herz) {
        if (!Suppressed()) {
            RuleState = 9;
            table_.EffectFired(Koenig);
            table_.PlaySoundEvent(7, true);
        }
    } else if (value == As && regeln_.AsDarfNochmal() && SeatsWithCards() > 1) {
        if (!Suppressed()) {
            RuleState = 6;
            table_.EffectFired(As);
            if (CurrentSeat == 1)
                table_.PlaySoundEvent(15, true);
        }
    } else if (value == As && regeln_.AsMussNochmal() && SeatsWithCards() > 1) {
        if (!Suppressed()) {
            RuleState = 7;
            table_.EffectFired(As);
            if (CurrentSeat == 1)
                table_.PlaySoundEvent(15, true);
        }
    } else {
        ClearRule();
    }
    LogNumber(u"Aktuelle Regel: ", RuleState);
    if (GameMode == Dealer && IsComputerSeat(CurrentSeat))
        table_.SendeSync(random_.Seed());
}

void TZZEngine::ClearRule()
{
    const bool ownRunde = RuleState == 18 + CurrentSeat;
    if (ownRunde)
        LogNumber(u"Runde erledigt für ", CurrentSeat);
    // States 8 to 17 and another seat's Runde survive a card without effect; the rest is cleared.
    // In state 20 such a card from seat 2 ends its own Runde, while one from seat 3 leaves 20
    // standing.
    if (RuleState < 8 || ownRunde)
        RuleState = 0;
}

void TZZEngine::ChainSound(int n)
{
    if (allgemein_.IsCommentsLevel()) {
        if (InRange(n, 1, 3))
            table_.PlaySoundEvent(7 + n, true);
    } else {
        table_.PlaySoundEvent(7, true);
    }
}

void TZZEngine::PenaltyDraw(bool includeFirst)
{
    // n counts the cards added to the chain and c the cards drawn for each one in it. State 9 and
    // the Dame chain keep c at 3; a Sieben costs two or one. State 16 with two per Sieben gives n
    // = 2 and (2 + 1) * 2 = 6 cards.
    int n = 0;
    int c = 3;
    if (InRange(RuleState, 14, 17)) {
        n = RuleState - 14;
        c = regeln_.SiebenZiehen() == 2 ? 2 : 1;
    } else if (InRange(RuleState, 10, 13)) {
        n = RuleState - 10;
    }
    table_.PenaltyDue((n + 1) * c);
    for (int i = 0; i <= n; ++i) {
        // With includeFirst false ExecuteMove has already drawn one card, so the first draw of
        // round 0 is left out; PenaltyDue above still gets the full number.
        if (i > 0 || includeFirst)
            DrawOne();
        if (c > 1)
            DrawOne();
        if (c > 2)
            DrawOne();
    }
    // A caller that lets the seat lay a card after the penalty must set state 6 after this call,
    // or it would be lost here.
    RuleState = 0;
}

bool TZZEngine::IsPlainValue(int value) const
{
    // Plain means without effect under the rules in force, so the answer changes with the options.
    // The suit is not known here, so HerzKoenig() rules out the Koenige of all suits. A value
    // without a case has no rule and stays plain.
    const TDlgRegeln &r = regeln_;
    switch (value) {
    case Sieben:
        return r.SiebenZiehen() == 0;
    case Acht:
        return !r.AchtAussetzen() && !r.AchtMussNochmal();
    case Neun:
        return !r.NeunDarfNochmal() && !r.NeunRichtung();
    case Bube:
        return !r.BubeAktiv();
    case Dame:
        return !r.DameMitKoenig() && !r.DameZiehen();
    case Koenig:
        return !r.HerzKoenig();
    case As:
        return !r.AsDarfNochmal() && !r.AsMussNochmal() && !r.AsRichtung();
    default:
        return true;
    }
}

bool TZZEngine::RundeAllowed(int seat, int value, int minimum) const
{
    if (!regeln_.Runde() || !IsPlainValue(value))
        return false;
    // A seat may go on with its own Runde but not start one under another's: state 20 lets seat 2
    // through and stops seat 3.
    if (IsRundeState(RuleState) && RuleState != 18 + seat)
        return false;
    if (seat < 1 || seat > 4)
        return false;
    const TZZKartenStapel &hand = Hand(seat);
    int count = 0;
    for (int p = 1; p <= hand.Count(); ++p)
        if (hand.ValueAt(p) == value)
            ++count;
    return count >= minimum;
}

const QString &TZZEngine::RuleText(int ruleState)
{
    // Substituted once per change of the names in force.
    if (!ruleTextsMade_ || allgemein_.NamesGeneration() != ruleTextGeneration_) {
        static const char16_t *const kTexts[] = {
            u"", u" #KA# bedienen", u" #HE# bedienen", u" #PI# bedienen", u" #KR# bedienen", u" #D# mit #K# bedienen"};
        for (int i = 1; i <= 5; ++i)
            ruleTexts_[i] = allgemein_.SubstituteNames(QString::fromUtf16(kTexts[i]), false);
        ruleTextGeneration_ = allgemein_.NamesGeneration();
        ruleTextsMade_ = true;
    }
    // The index is not checked here: callers must stay within 1 to 5, the entries filled above, as
    // ShowChangedRuleState does with its InRange test.
    return ruleTexts_[ruleState];
}

void TZZEngine::ShowRuleState()
{
    // Most turns show what the last one showed: the table is told only of a
    // change (the icons and texts of the states 1 ... 5 follow the names).
    if (RuleState != shownRuleState_ || allgemein_.NamesGeneration() != shownRuleNames_)
        ShowChangedRuleState();
    else if (IsRundeState(RuleState) && LogShown())
        LogText(u"Runde! ");
}

namespace
{
// What the rule indicator shows in the states -1 ... 22: the icon with
// French and with German cards, and the text (the states 1 ... 5 take theirs,
// with the names in force, from RuleText). Any other state shows nothing.
struct RuleDisplay {
    RuleIcon french, german;
    QString text;
};
const RuleDisplay kNoRuleDisplay{RuleIcon::None, RuleIcon::None, QString()};
// The entry for a state sits at state + 1: -1 is entry 0 and state 8 is entry 9. The order must
// follow the state numbers, and the 24 entries cover -1 to 22.
const RuleDisplay kRuleDisplays[24] = {
    {RuleIcon::Any, RuleIcon::Any, QStringLiteral(" jede Karte gilt")},
    kNoRuleDisplay,
    {RuleIcon::Karo, RuleIcon::Schell, QString()},
    {RuleIcon::Herz, RuleIcon::Herz, QString()},
    {RuleIcon::Pik, RuleIcon::Laub, QString()},
    {RuleIcon::Kreuz, RuleIcon::Eichel, QString()},
    {RuleIcon::Dame, RuleIcon::Dame, QString()},
    {RuleIcon::Darf, RuleIcon::Darf, QStringLiteral(" darf nochmal")},
    {RuleIcon::Muss, RuleIcon::Muss, QStringLiteral(" muß nochmal")},
    {RuleIcon::Aussetz, RuleIcon::Aussetz, QStringLiteral(" Acht bedienen")},
    {RuleIcon::Ziehen, RuleIcon::Ziehen, QStringLiteral(" Ziehen")},
    {RuleIcon::Dame, RuleIcon::Dame, QStringLiteral(" Ziehen")},
    {RuleIcon::Dame, RuleIcon::Dame, QStringLiteral(" Ziehen")},
    {RuleIcon::Dame, RuleIcon::Dame, QStringLiteral(" Ziehen")},
    {RuleIcon::Dame, RuleIcon::Dame, QStringLiteral(" Ziehen")},
    {RuleIcon::Ziehen, RuleIcon::Ziehen, QStringLiteral(" Ziehen")},
    {RuleIcon::Ziehen, RuleIcon::Ziehen, QStringLiteral(" Ziehen")},
    {RuleIcon::Ziehen, RuleIcon::Ziehen, QStringLiteral(" Ziehen")},
    {RuleIcon::Ziehen, RuleIcon::Ziehen, QStringLiteral(" Ziehen")},
    {RuleIcon::Runde, RuleIcon::Runde, QStringLiteral("  Kartenwert bedienen")},
    {RuleIcon::Runde, RuleIcon::Runde, QStringLiteral("  Kartenwert bedienen")},
    {RuleIcon::Runde, RuleIcon::Runde, QStringLiteral("  Kartenwert bedienen")},
    {RuleIcon::Runde, RuleIcon::Runde, QStringLiteral("  Kartenwert bedienen")},
    {RuleIcon::Runde, RuleIcon::Runde, QStringLiteral("  Kartenwert bedienen")},
};
} // namespace

// Apart from ShowRuleState, so that the turns without a change do not pay
// for it.
void TZZEngine::ShowChangedRuleState()
{
    shownRuleState_ = RuleState;
    shownRuleNames_ = allgemein_.NamesGeneration();
    const RuleDisplay &shown = InRange(RuleState, -1, 22) ? kRuleDisplays[RuleState + 1] : kNoRuleDisplay;
    if (IsRundeState(RuleState) && LogShown())
        LogText(u"Runde! ");
    table_.ShowRuleIcon(allgemein_.CardLibraryKind() == 1 ? shown.german : shown.french);
    table_.SetStatusPanel(2, InRange(RuleState, 1, 5) ? RuleText(RuleState) : shown.text);
    // RundeOffered depends on RuleState, so the button is brought into line here whenever the
    // state shown changes.
    table_.SetRundeButtonEnabled(RundeOffered());
}
