// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableKeyboard.h"

#include "engine/TZZEngine.h"
#include "table/TZZKarteView.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <algorithm>

namespace
{

// The entries of the "Zug" menu: object name, caption, keys.
struct KeyEntry {
    const char *name;
    const char *caption;
    std::initializer_list<QKeySequence> keys;
};

} // namespace

TableKeyboard::TableKeyboard(TZZEngine &engine, const std::array<TZZKarteView *, 32> &cards, QWidget *surface,
                             QObject *parent)
    : QObject(parent), engine_(engine), cards_(cards), surface_(surface)
{
}

void TableKeyboard::AddActions(QMenu *menu, const std::function<void()> &hint)
{
    const KeyEntry entries[] = {
        {"MenuVorigeKarte", "&Vorige Karte", {Qt::Key_Left}},
        {"MenuNaechsteKarte", "&Nächste Karte", {Qt::Key_Right}},
        {"MenuLegen", "Karte &legen", {Qt::Key_Return, Qt::Key_Enter}},
        {"MenuZiehen", "&Ziehen", {Qt::Key_Space, Qt::Key_D}},
        {"MenuPassen", "&Passen", {Qt::Key_P}},
        {"MenuRundeAnsagen", "&Runde ansagen", {Qt::Key_R}},
        {"MenuTipp", "&Tipp", {Qt::Key_H}},
    };
    // The moves go through the gate; the focus and the hint only look.
    const auto gated = [this](void (TableKeyboard::*move)()) {
        return [this, move] {
            const std::function<void()> step = [this, move] { (this->*move)(); };
            gate_ ? gate_(step) : step();
        };
    };
    const std::function<void()> commands[] = {
        [this] { Step(-1); },          [this] { Step(1); },      gated(&TableKeyboard::LayFocused),
        gated(&TableKeyboard::Draw), gated(&TableKeyboard::Pass), gated(&TableKeyboard::Runde),
        hint,
    };
    for (size_t k = 0; k < std::size(entries); ++k) {
        auto *action = new QAction(QString::fromUtf8(entries[k].caption), menu);
        action->setObjectName(QLatin1String(entries[k].name));
        action->setShortcuts(QList<QKeySequence>(entries[k].keys));
        // The keys count in the whole table window, whatever has the focus there.
        action->setShortcutContext(Qt::WindowShortcut);
        const std::function<void()> command = commands[k];
        connect(action, &QAction::triggered, this, [this, command] {
            shown_ = true;
            command();
            ShowFocus();
        });
        menu->addAction(action);
        if (k == 1 || k == 5)
            menu->addSeparator();
    }
}

QAction *TableKeyboard::Action(const char *name) const
{
    return surface_->window()->findChild<QAction *>(QLatin1String(name));
}

int TableKeyboard::FocusedPosition() const
{
    const TZZKartenStapel &hand = engine_.Hand(1);
    for (int p = 1; p <= hand.Count(); ++p)
        if (hand.At(p).Index() == focused_)
            return p;
    return 0;
}

void TableKeyboard::FocusCard(int index)
{
    focused_ = index;
    position_ = FocusedPosition();
    if (position_ == 0)
        focused_ = -1;
    shown_ = true;
    ShowFocus();
}

void TableKeyboard::Step(int by)
{
    const TZZKartenStapel &hand = engine_.Hand(1);
    const int n = hand.Count();
    if (n == 0)
        return;
    const int p = FocusedPosition();
    // The first key starts at the card the person sees first.
    const int next = p == 0 ? (by > 0 ? 1 : n) : (p - 1 + by + n) % n + 1;
    focused_ = hand.At(next).Index();
    position_ = next;
}

void TableKeyboard::HandChanged()
{
    const TZZKartenStapel &hand = engine_.Hand(1);
    const int p = FocusedPosition();
    if (p != 0) {
        position_ = p;
    } else if (hand.Count() == 0) {
        focused_ = -1;
        position_ = 0;
    } else if (focused_ >= 0 || position_ > 0) {
        // The focused card was laid: its neighbour takes the focus.
        position_ = std::clamp(position_, 1, hand.Count());
        focused_ = hand.At(position_).Index();
    }
    ShowFocus();
}

void TableKeyboard::LayFocused()
{
    if (FocusedPosition() == 0) {
        Step(1);
        return;
    }
    engine_.ClickCard(focused_);
}

void TableKeyboard::Draw()
{
    // The draw pile's top card, or its empty place: the same as a click there.
    if (const TZZKarte *top = engine_.DrawPile().CardAt(0))
        engine_.ClickCard(top->Index());
    else
        Pass();
}

void TableKeyboard::Pass()
{
    // A click on the turn marker while the person's own move is under way
    // cannot happen; a key must not start a second move either.
    if (engine_.LocalSeatOnTurn() && engine_.MoveKind != 0)
        return;
    engine_.Aussetzen();
}

void TableKeyboard::Runde()
{
    if (!engine_.BtnRundeVisible || (engine_.LocalSeatOnTurn() && engine_.MoveKind != 0))
        return;
    engine_.BtnRundeClick(true);
}

void TableKeyboard::ShowFocus()
{
    for (TZZKarteView *view : cards_)
        view->SetFocusShown(shown_ && view->Index() == focused_);
    if (shown_ && focused_ >= 0 && cards_[focused_]->isVisible() && !cards_[focused_]->hasFocus())
        cards_[focused_]->setFocus(Qt::OtherFocusReason);
}
