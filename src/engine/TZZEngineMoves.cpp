// SPDX-License-Identifier: GPL-3.0-or-later
// The local player's moves, move execution and the moves from the network.
#include "engine/ComputerPlayer.h"
#include "engine/TZZDebugLog.h"
#include "engine/TZZEngine.h"
#include "options/TDlgRegeln.h"
#include "platform/ZZRandom.h"

// --- the local player ------------------------------------------------------------

void TZZEngine::ClickCard(int index)
{
    if (index < 0 || index >= CardTable::size() || !Cards[index].Enabled)
        return;
    KarteGeklickt(index);
}

void TZZEngine::KarteGeklickt(int index)
{
    if (index < 0 || index >= CardTable::size())
        return;
    if (!LocalSeatOnTurn())
        table_.PlaySoundEvent(22, true);
    else if (MoveKind == 0)
        PlayCard(SuitOfIndex(index), ValueOfIndex(index));
}

void TZZEngine::PlayCard(int suit, int value)
{
    // The top card of the draw pile stands for drawing: a call naming it becomes a draw, with no
    // legality test here because ExecuteMove judges that card itself. Position 0 is the top of a
    // pile, while the hand loop below runs from 1 to Count.
    if (!DrawPile().Empty() && DrawPile().SuitAt(0) == suit && DrawPile().ValueAt(0) == value) {
        MoveKind = MoveDraw;
        ExecuteMove();
        return;
    }
    if (!CheckLegal(suit, value, true))
        return;
    TZZKartenStapel &hand = Hand(CurrentSeat);
    // A local seat announcing a Runde needs two cards of the value, counting the one being played:
    // with a single one same is 1 and nothing is laid, so the seat can choose again. Under another
    // seat's Runde the count is skipped.
    if (RundeArmed() && IsLocalSeat(CurrentSeat) && (!IsRundeState(RuleState) || RuleState == 18 + CurrentSeat)) {
        int same = 0;
        for (int p = 1; p <= hand.Count(); ++p)
            if (hand.ValueAt(p) == value)
                ++same;
        if (same < 2) {
            table_.PlaySoundEvent(21, false);
            table_.ErrorBox(QStringLiteral("Dafür sind mindestens zwei Karten nötig!"));
            ResetRunde(false);
            return;
        }
    }
    const int pos = hand.Find(suit, value);
    if (pos < 0)
        return;
    MoveKind = CurrentSeat;
    MovePos = pos;
    MoveSuit = uint8_t(suit);
    MoveValue = uint8_t(value);
    ExecuteMove();
}

void TZZEngine::Aussetzen()
{
    if (!LocalSeatOnTurn()) {
        table_.PlaySoundEvent(22, true);
        return;
    }
    // Passing is open in states 8 and 6 or with an empty draw pile; otherwise the call does
    // nothing. It runs as MoveDraw because ExecuteMove turns a draw into a pass under these same
    // conditions, so the two tests must stay alike.
    if (RuleState == 8 || RuleState == 6 || DrawPile().Empty()) {
        if (RuleState == 8)
            table_.PlaySoundEvent(14, true);
        MoveKind = MoveDraw;
        ExecuteMove();
    }
}

void TZZEngine::SetRundeTag(int tag, const QString &caption)
{
    BtnRundeTag = tag;
    BtnRundeCaption = caption;
    table_.SetRundeButton(tag, caption);
}

void TZZEngine::BtnRundeClick(bool fromButton)
{
    // Outside a running single game nobody is on turn, seat 1 included.
    if (fromButton && (CurrentSeat != 1 || Phase != 2 || !RundeOffered())) {
        table_.PlaySoundEvent(22, true);
        return;
    }
    if (!regeln_.Runde())
        return;
    if (BtnRundeTag == 0)
        SetRundeTag(1, QStringLiteral("&Runde!"));
    else
        ResetRunde(false);
}

bool TZZEngine::RundeOffered() const
{
    // A Runde announced under another seat's Runde takes it over here, but
    // every other machine keeps it where it was (a move's rule state names no
    // seat there): in a network match the person may not take it over.
    const bool network = GameMode == Client || GameMode == Dealer;
    return !(network && IsRundeState(RuleState) && RuleState != 18 + 1);
}

void TZZEngine::ResetArmedRunde(bool arm)
{
    // The tag must be back at 0 before BtnRundeClick runs, since that call toggles: starting from
    // 1 it would disarm instead of arm. Passing false skips its check of seat and phase.
    if (BtnRundeTag != 0)
        SetRundeTag(0, QStringLiteral("&Runde"));
    if (arm)
        BtnRundeClick(false);
}

void TZZEngine::ArmRunde()
{
    SetRundeTag(1, BtnRundeCaption);
}

// --- move execution ------------------------------------------------------------------

bool TZZEngine::MayLayDrawnCard() const
{
    // DrawnCardFits and ExecuteMove both ask here, so forecast and move agree. No drawn card may
    // be laid in state 9 or in a Dame chain (10 to 13); in a Sieben chain (14 to 17)
    // SiebenNurGezogene must be on as well.
    return regeln_.ZiehenLegen() && RuleState != 9 && !InRange(RuleState, 10, 13) &&
           (!InRange(RuleState, 14, 17) || regeln_.SiebenNurGezogene());
}

bool TZZEngine::DrawnCardFits()
{
    if (RuleState == 8 || RuleState == 6 || DrawPile().Empty() || !MayLayDrawnCard())
        return false;
    // As ExecuteMove judges it: a Sieben chain that only drawn cards answer is over by then.
    const int32_t state = RuleState;
    if (InRange(RuleState, 14, 17))
        RuleState = 0;
    const TZZKarte *drawn = DrawPile().CardAt(0);
    const bool fits = drawn && !Judge(drawn->Suit, drawn->Value);
    // Judge reads RuleState, so it is changed for that one call and then put back; a return in
    // between would lose the chain.
    RuleState = state;
    return fits;
}

void TZZEngine::ReportDraw()
{
    if (ReportsCurrentSeat())
        table_.SendeZiehen(CurrentSeat, 0, false, false);
}

void TZZEngine::DrawOne()
{
    if (DrawPile().Empty())
        return;
    DrawPile().TakeTo(0, Hand(CurrentSeat));
    ++drawnInTurn_;
    table_.PlaySoundEvent(2, false);
    // Refilled as soon as the last card goes, so that the next draw of a penalty finds cards. If
    // the pile stays empty, the test at the top drops the remaining draws.
    if (DrawPile().Empty())
        GatherAndShuffle(false);
}

void TZZEngine::AfterPlay()
{
    table_.PlaySoundEvent(2, true);
    const int top = DiscardPile().ValueAt(0);
    if ((regeln_.NeunRichtung() && top == Neun) || (regeln_.AsRichtung() && top == As)) {
        Direction = uint8_t(1 - Direction);
        table_.EffectFired(top);
    }
    ApplyCardEffect();
}

void TZZEngine::ExecuteMove()
{
    bool advance = true;
    if (GameMode == Dealer && IsComputerSeat(CurrentSeat))
        table_.SendeSync(random_.Seed());

    // Penalties that leave no choice.
    if (InRange(RuleState, 14, 17) && !regeln_.SiebenWeitergeben()) {
        if (regeln_.SiebenNurGezogene()) {
            MoveKind = MoveDraw;
        } else {
            // One message covers the whole penalty: the receiving side reaches ExecuteMove through
            // RemoteDraw and works out the number of cards from its own RuleState.
            ReportDraw();
            PenaltyDraw(true);
            if (regeln_.SiebenLegenNachZiehen()) {
                // Must come after PenaltyDraw, which ends by clearing RuleState. State 6 with
                // advance false leaves the turn with this seat, which may now lay a card or pass.
                RuleState = 6;
                advance = false;
            }
            StartTurn(true, advance);
            return;
        }
    } else if (InRange(RuleState, 10, 13) && !regeln_.DameWeitergeben()) {
        ReportDraw();
        PenaltyDraw(true);
        if (regeln_.DameLegen()) {
            RuleState = 6;
            advance = false;
        }
        StartTurn(true, advance);
        return;
    } else if (RuleState == 9) {
        ReportDraw();
        PenaltyDraw(true);
        StartTurn(true, true);
        return;
    }

    TZZKartenStapel &hand = Hand(CurrentSeat);
    if (MoveKind == MoveDraw) {
        // The draw becomes a pass here. It still goes out as a draw message, and the table report
        // carries 8 or 6, or 0 when just the empty pile is the reason, so it must precede the
        // clearing of RuleState.
        if (RuleState == 8 || RuleState == 6 || DrawPile().Empty()) {
            ReportDraw();
            Report(TableMove::Passed, CurrentSeat, 0, 0, 0, RuleState == 8 || RuleState == 6 ? RuleState : 0);
            RuleState = 0;
            StartTurn(true, true);
            return;
        }
        bool lay = false;
        if (MayLayDrawnCard()) {
            if (InRange(RuleState, 14, 17))
                RuleState = 0;
            TZZKarte *drawn = DrawPile().CardAt(0);
            if (drawn && CheckLegal(drawn->Suit, drawn->Value, false)) {
                if (IsLocalSeat(CurrentSeat)) {
                    drawn->SetFaceDown(false);
                    // One matching card in the hand is enough, since the drawn card is still on
                    // the pile and makes the second.
                    const bool offered = BtnRundeVisible && RundeAllowed(CurrentSeat, drawn->Value, 1);
                    bool runde = false;
                    lay = table_.AskPlay(*drawn, offered, runde);
                    if (lay && runde)
                        ResetRunde(true);
                } else if (IsRemoteSeat(CurrentSeat)) {
                    // RemoteDraw stored the remote player's decision before calling ExecuteMove;
                    // both flags are cleared once used, so that they do not reach a later draw.
                    lay = RemotePlayDrawn;
                    RemotePlayDrawn = false;
                    ResetRunde(RemoteRunde);
                    RemoteRunde = false;
                } else {
                    lay = computer_ && computer_->PlayDrawnCard();
                }
            }
        }
        if (lay) {
            LogCard(u"gelegt: ", DrawPile().CardAt(0));
            const int suit = DrawPile().SuitAt(0), value = DrawPile().ValueAt(0);
            DrawPile().TakeTo(0, DiscardPile());
            Report(TableMove::LaidDrawn, CurrentSeat, suit, value);
            AfterPlay();
            // Sent after AfterPlay, so that RuleState already holds a wish of 1 to 4 or the new
            // Runde, which RemoteDraw takes up at the other end.
            if (ReportsCurrentSeat())
                table_.SendeZiehen(CurrentSeat, RuleState, true, IsRundeState(RuleState));
        } else {
            LogCard(u"gezogen: ", DrawPile().CardAt(0));
            ReportDraw();
            DrawOne();
            const int top = DiscardPile().ValueAt(0);
            // DrawOne above was the first penalty card, hence PenaltyDraw(false) for the rest. In
            // state 15 with two cards per Sieben four are due: one is drawn above and three here.
            if (top == Sieben && InRange(RuleState, 14, 17)) {
                PenaltyDraw(false);
                if (regeln_.SiebenLegenNachZiehen()) {
                    RuleState = 6;
                    advance = false;
                }
            } else if (top == Dame && InRange(RuleState, 10, 13)) {
                PenaltyDraw(false);
                if (regeln_.DameLegen()) {
                    RuleState = 6;
                    advance = false;
                }
            }
        }
    } else {
        TZZKarte *card = hand.CardAt(MovePos);
        const int suit = card ? card->Suit : 0;
        const int value = card ? card->Value : 0;
        hand.TakeTo(MovePos, DiscardPile());
        Report(TableMove::Laid, CurrentSeat, suit, value);
        AfterPlay();
        if (ReportsCurrentSeat())
            table_.SendeKarte(CurrentSeat, suit, value, RuleState);
    }

    if (hand.Empty()) {
        if (RuleState == 6) {
            RuleState = 0;
            ApplyCardEffect();
        }
        SeatFinished();
    } else {
        StartTurn(true, advance);
    }
}

// --- moves from the network -------------------------------------------------------------

bool TZZEngine::RemoteSeatOnTurn(int seat) const
{
    return Phase == 2 && seat == CurrentSeat && IsRemoteSeat(seat) && MoveKind == 0;
}

void TZZEngine::RemoteCard(int seat, int suit, int value, int ruleState)
{
    if (GameMode == Client && IsLocalSeat(seat))
        return;
    if (!RemoteSeatOnTurn(seat))
        return;
    // Stored before PlayCard, since WishFor takes the wish while the effect of a Bube is applied
    // and falls back to Karo without one.
    if (InRange(ruleState, 1, 4))
        RemoteWish = uint8_t(ruleState);
    if (IsRundeState(ruleState)) {
        if (LogShown())
            Log(QStringLiteral("Wunsch %1 FRegel %2 Nummer %3").arg(ruleState).arg(RuleState).arg(seat));
        if (!IsRundeState(RuleState) || RuleState == 18 + seat)
            ArmRunde();
    }
    if (InRange(suit, 1, 4) && InRange(value, 1, 8))
        PlayCard(suit, value);
}

void TZZEngine::RemoteDraw(int seat, int ruleState, bool played, bool runde)
{
    if (GameMode == Client && IsLocalSeat(seat))
        return;
    if (!RemoteSeatOnTurn(seat))
        return;
    MoveKind = MoveDraw;
    RemotePlayDrawn = played;
    if (InRange(ruleState, 1, 4))
        RemoteWish = uint8_t(ruleState);
    if (runde) {
        if (LogShown())
            Log(QStringLiteral("Wunsch: Runde"));
        // Just noted here, not armed as in RemoteCard: ExecuteMove settles the Runde after the
        // drawn card has proved legal and before its effect is applied.
        if (!IsRundeState(RuleState) || RuleState == 18 + seat)
            RemoteRunde = true;
    }
    ExecuteMove();
}
