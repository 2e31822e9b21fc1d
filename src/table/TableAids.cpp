// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableAids.h"

#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgTeilnehmer.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/TableAccessibility.h"
#include "table/TableHint.h"
#include "table/TableKeyboard.h"
#include "table/TableMoveList.h"
#include "table/TableScaling.h"
#include "table/TableWords.h"

#include <QFontMetrics>
#include <QMenu>
#include <QtMath>

#include <algorithm>

namespace
{

// A name with its count may need a longer label: at most this long along
// its line, centred where the label of the rules lies.
constexpr int kLongestLabel = 232;

} // namespace

TableAids::TableAids(TFormMain &form) : QObject(&form), form_(form)
{
    std::array<TZZLabel *, 4> labels{};
    std::array<TZZKarteView *, 32> cards{};
    // The labels' places are taken before any caption can widen them; UpdateSeatCaption measures
    // from these originals. Seats count from 1, the labels array from 0.
    for (int seat = 1; seat <= 4; ++seat) {
        labels[seat - 1] = form.SeatLabel(seat);
        labelPlaces_[seat] = form.Scaler().Base(labels[seat - 1]);
    }
    for (int i = 0; i < 32; ++i)
        cards[i] = form.CardView(i);
    moveList_ = new TableMoveList(form.Surface(), labels, this);
    keyboard_ = new TableKeyboard(form.Engine(), cards, form.Surface(), this);
    // Keyboard steps are handed to the form's Click, which decides how they run, instead of being
    // called directly.
    keyboard_->SetGate([&form](const std::function<void()> &step) { form.Click(step); });
    hint_ = new TableHint(form.Engine(), form.Surface(), this);
    // The hint is looked up through this object when the cards are asked for, so hint_ must be set
    // before the first such query.
    access_ = new TableAccessibility(form, [this] { return hint_->PlayableCards(); });
    connect(hint_, &TableHint::cardAdvised, keyboard_, &TableKeyboard::FocusCard);
}

TableAids::~TableAids() = default;

void TableAids::SetOptions(const TableAidOptions &options)
{
    options_ = options;
    moveList_->SetEnabled(options.moveList);
    // Needed besides TableChanged, which refreshes a caption only when a count or the phase
    // changed; switching the numbers on or off changes neither.
    for (int seat = 1; seat <= 4; ++seat)
        UpdateSeatCaption(seat);
    TableChanged();
}

void TableAids::AddMenu(QMenu *game, QAction *before)
{
    auto *menu = new QMenu(QStringLiteral("Zu&g"), game);
    menu->setObjectName(QStringLiteral("MenuZug"));
    keyboard_->AddActions(menu, [this] { hint_->Show(); });
    menu->addSeparator();
    menu->addAction(moveList_->ToggleAction());
    // Both insertions go in front of the same action, so the separator ends up between the new
    // menu and that action.
    game->insertMenu(before, menu);
    game->insertSeparator(before);
}

void TableAids::MoveReported(const TableMove &move)
{
    // Comes before the option check because old advice must vanish after a move even when no list
    // is kept. Moves reported while the list is off are not added later.
    hint_->Hide();
    if (!options_.moveList)
        return;
    TZZEngine &e = form_.Engine();
    // The deal with count 1 empties the list before its own line is added; later deals are
    // appended to what is there.
    if (move.kind == TableMove::Dealt && move.count == 1)
        moveList_->Clear();
    const int seat = move.seat;
    // Stays at its defaults when the move names no seat from 1 to 4.
    TableWords::Mover mover;
    if (seat >= 1 && seat <= 4) {
        mover.you = e.IsLocalSeat(seat);
        mover.name = mover.you ? QStringLiteral("Du") : TableWords::ShortName(e.Teilnehmer().GetName(seat));
    }
    const QString line = TableWords::MoveLine(move, mover, TableWords::CardNames::From(e.Allgemein()));
    // A game's start and end belong to no seat.
    const bool seatMoved = move.kind != TableMove::Dealt && move.kind != TableMove::GameWon;
    moveList_->Add(seatMoved ? seat : 0, line);
}

QString TableAids::SeatCaption(int seat, const QString &name)
{
    if (seat < 1 || seat > 4)
        return name;
    names_[seat] = name;
    // No hand has -1 cards, so the next TableChanged is sure to refresh this caption. The label is
    // also updated at once, because its finished caption is returned.
    counts_[seat] = -1;
    UpdateSeatCaption(seat);
    return form_.SeatLabel(seat)->Caption();
}

void TableAids::UpdateSeatCaption(int seat)
{
    const TZZEngine &e = form_.Engine();
    const int count = e.Hand(seat).Count();
    // During phase 2 even an empty hand shows its count; in other phases only hands that still
    // hold cards do.
    const bool counted = options_.numbers && (e.Phase == 2 || count > 0);
    const QString caption = counted ? TableWords::SeatCaption(names_[seat], count) : names_[seat];
    TZZLabel *label = form_.SeatLabel(seat);
    // Longer than the label of the rules: longer along its line, about the
    // same centre (in table units: the scaler keeps it there at any size).
    // A name alone keeps the label of the rules, as the table without the aids has it.
    const QRect place = labelPlaces_[seat];
    const bool across = label->Angle() % 2 == 0;
    const int along = across ? place.width() : place.height();
    const qreal factor = form_.Scaler().Scale().factor;
    // The font is measured in screen pixels while places are in table units: 180 pixels at factor
    // 1.5 need 120 units. Rounding up keeps the last letter from being cut.
    const int needed = counted ? qCeil(QFontMetrics(label->PaintFont()).horizontalAdvance(caption) / factor) : 0;
    // Never shorter than the original label. The upper bound takes the larger of the two because
    // clamp requires it not to lie below the lower one.
    const int length = std::clamp(needed, along, std::max(along, kLongestLabel));
    // Negative when the label grows: from 100 to 150 units it starts 25 earlier and ends 25 later.
    // At the original length it is 0, which restores the old place. Starting from labelPlaces_
    // keeps shifts from adding up over repeated calls.
    const int shift = (along - length) / 2;
    form_.Scaler().Rebase(label, across ? QRect(place.x() + shift, place.y(), length, place.height())
                                        : QRect(place.x(), place.y() + shift, place.width(), length));
    label->SetCaption(caption);
}

QString TableAids::RuleText(const QString &text) const
{
    if (!options_.numbers)
        return text;
    const TZZEngine &e = form_.Engine();
    // The rule state and the top of the discard pile are read at the time of the call, so the text
    // has to be asked for again after a move.
    return TableWords::RuleTextWithAmount(text, e.RuleState, e.Regeln(), e.DiscardPile().ValueAt(0),
                                          TableWords::CardNames::From(e.Allgemein()));
}

void TableAids::TableChanged()
{
    const TZZEngine &e = form_.Engine();
    // The end of a single game drops the counts of empty hands too.
    const bool phaseChanged = e.Phase != phase_;
    // Stored before the captions are refreshed; the comparison above needs the old value, so the
    // order matters.
    phase_ = e.Phase;
    for (int seat = 1; seat <= 4; ++seat) {
        const int count = e.Hand(seat).Count();
        if (count != counts_[seat] || phaseChanged) {
            counts_[seat] = count;
            UpdateSeatCaption(seat);
        }
    }
    // With highlighting off the mask is 0, so the loop below also removes outlines left from
    // before.
    const uint32_t playable = options_.highlight ? hint_->PlayableCards() : 0;
    for (int i = 0; i < 32; ++i)
        form_.CardView(i)->SetOutlined(playable >> i & 1);
    keyboard_->HandChanged();
    access_->Changed();
}

void TableAids::Place(const QRect &area, const QRect &table)
{
    moveList_->Place(area, table);
    hint_->Place(table);
}
