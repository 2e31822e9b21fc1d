// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TableAccessibility.h"

#include "engine/TZZEngine.h"
#include "options/TDlgTeilnehmer.h"
#include "table/TFormMain.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/TableWords.h"

#include <QAccessibleWidget>
#include <QLabel>

namespace
{

// A card control, seat label, place, marker or the surface, as a reader sees
// it: role, name and state from the table's description.
class TableElementAccessible : public QAccessibleWidget
{
public:
    explicit TableElementAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    // Role, name, state and actions each call Describe afresh and keep nothing, so an answer
    // matches the game at the moment of the query. Without an owner, Qt's own widget answer is
    // used.
    QAccessible::Role role() const override
    {
        const TableAccessibility *owner = Owner();
        return owner ? owner->Describe(widget()).role : QAccessibleWidget::role();
    }
    QString text(QAccessible::Text t) const override
    {
        const TableAccessibility *owner = Owner();
        // Only the name comes from the table; other texts, such as description or help, stay with
        // Qt.
        if (t == QAccessible::Name && owner)
            return owner->Describe(widget()).name;
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        // Starts from Qt's state and only adds flags, so a control that is hidden as a widget
        // stays invisible whatever Describe says.
        QAccessible::State st = QAccessibleWidget::state();
        if (const TableAccessibility *owner = Owner()) {
            const TableAccessibility::Description d = owner->Describe(widget());
            if (!d.shown)
                st.invisible = true;
            // Of the pressable elements only cards are reported as focusable; places, the rule
            // image and the turn marker can be pressed but do not claim focus.
            if (d.pressable && qobject_cast<const TZZKarteView *>(widget()))
                st.focusable = true;
        }
        return st;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        const TableAccessibility *owner = Owner();
        // Put first so that press is the element's leading action, ahead of those Qt offers for
        // the widget.
        if (owner && owner->Describe(widget()).pressable)
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // The same signal a mouse click gives.
        if (auto *card = qobject_cast<TZZKarteView *>(widget()))
            emit card->clicked(card->Index());
        else if (auto *image = qobject_cast<TableImage *>(widget()))
            emit image->clicked();
    }

private:
    // Searches the children of the element's window on each call. The result is null until a
    // TableAccessibility exists in that window, so callers must check it.
    const TableAccessibility *Owner() const
    {
        return widget() && widget()->window() ? widget()->window()->findChild<TableAccessibility *>() : nullptr;
    }
};

QAccessibleInterface *TableElementFactory(const QString &key, QObject *object)
{
    // Qt offers objects of many classes to an installed factory; a null answer leaves them to
    // other factories or to Qt's default. The widget check also makes the static_cast below valid.
    if (!object || !object->isWidgetType())
        return nullptr;
    static const QStringList kClasses{QStringLiteral("TZZKarteView"), QStringLiteral("TZZLabel"),
                                      QStringLiteral("TableImage"), QStringLiteral("TableSurface")};
    if (!kClasses.contains(key))
        return nullptr;
    return new TableElementAccessible(static_cast<QWidget *>(object));
}

QString Cards(int n)
{
    return n == 1 ? QStringLiteral("1 Karte") : QStringLiteral("%1 Karten").arg(n);
}

// The number after a prefix of an object name ("Karte12" -> 12), -1 without one.
int NumberAfter(const QString &name, QLatin1String prefix, QLatin1String suffix = QLatin1String(""))
{
    // With "Spieler3Label" the prefix takes 7 and the suffix 5 of 13 characters, leaving "3".
    // "SpielerLabel" leaves nothing, the conversion fails and the result is -1. Callers still
    // check the range themselves.
    if (!name.startsWith(prefix) || !name.endsWith(suffix))
        return -1;
    bool ok = false;
    const int n = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size()).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

// Being a child of the form is what lets Owner find this object from the window of an element.
TableAccessibility::TableAccessibility(TFormMain &form, std::function<uint32_t()> playable)
    : QObject(&form), form_(form), playable_(std::move(playable))
{
    setObjectName(QStringLiteral("TableAccessibility"));
    // The factory is registered for the whole process, so the static initialiser installs it once
    // however many tables are made.
    static const bool installed = [] {
        QAccessible::installFactory(TableElementFactory);
        return true;
    }();
    (void)installed;
}

// Cards are recognised by class, everything else by object name. Renaming a label, marker or place
// therefore drops it to the surface's description at the end.
TableAccessibility::Description TableAccessibility::Describe(const QWidget *widget) const
{
    const TZZEngine &e = form_.Engine();
    const TDlgTeilnehmer &seats = e.Teilnehmer();
    const TableWords::CardNames names = TableWords::CardNames::From(e.Allgemein());
    const QString object = widget->objectName();
    Description d;

    if (const auto *view = qobject_cast<const TZZKarteView *>(widget)) {
        const int index = view->Index();
        const QString card = TableWords::CardName(names, SuitOfIndex(index), ValueOfIndex(index));
        d.role = QAccessible::Graphic;
        // Kept for a card that lies in none of the searched stacks: it has its plain name but
        // counts as not shown.
        d.shown = false;
        d.name = card;
        // Stacks and positions both count from 1, and the card at position Count() is the top one.
        // The search ends at the first stack that holds the card.
        for (int s = 1; s <= TZZEngine::DrawPileIndex; ++s) {
            const TZZKartenStapel &stack = e.Stacks[s];
            for (int p = 1; p <= stack.Count(); ++p) {
                if (stack.At(p).Index() != index)
                    continue;
                const bool top = p == stack.Count();
                // The hand of seat 1 lies open, so each of its cards is shown and can be pressed.
                // Bit n of the playable mask stands for card index n: with mask 0x1000 only card
                // 12 gets "spielbar".
                if (s == 1) {
                    d.role = QAccessible::Button;
                    d.shown = d.pressable = true;
                    if (playable_() >> index & 1)
                        d.name = card + QStringLiteral(", spielbar");
                } else if (s <= 4) {
                    // A face-down card of another seat is named by its holder alone, so a reader
                    // learns no more than the picture shows.
                    d.shown = true;
                    d.name = stack.At(p).FaceDown ? QStringLiteral("Karte von ") + seats.GetName(s)
                                                  : seats.GetName(s) + QStringLiteral(": ") + card;
                } else if (s == TZZEngine::DiscardPileIndex) {
                    d.shown = d.pressable = top;
                    d.role = top ? QAccessible::Button : QAccessible::Graphic;
                    d.name = QStringLiteral("Ablagestapel: ") + card;
                } else {
                    // The name gives the pile's size, never the card, so the next card to be drawn
                    // is not given away.
                    d.shown = d.pressable = top;
                    d.role = top ? QAccessible::Button : QAccessible::Graphic;
                    d.name = QStringLiteral("Ziehstapel: ") + Cards(stack.Count());
                }
                return d;
            }
        }
        return d;
    }
    // A name that does not match gives -1, which the range check rejects, so control moves on to
    // the next kind of element.
    if (int seat = NumberAfter(object, QLatin1String("Spieler"), QLatin1String("Label")); seat >= 1 && seat <= 4) {
        d.role = QAccessible::StaticText;
        d.name = seats.GetName(seat) + QStringLiteral(", ") + Cards(e.Hand(seat).Count());
        // The turn is told only in phase 2; in other phases CurrentSeat is ignored here.
        if (e.Phase == 2 && e.CurrentSeat == seat)
            d.name += QStringLiteral(", am Zug");
        return d;
    }
    if (int seat = NumberAfter(object, QLatin1String("ImageDran")); seat >= 1 && seat <= 4) {
        // Of the four markers only that of seat 1 acts as a button.
        d.role = seat == 1 ? QAccessible::Button : QAccessible::Graphic;
        d.pressable = seat == 1;
        d.name = QStringLiteral("Am Zug: ") + seats.GetName(seat);
        return d;
    }
    if (object == QLatin1String("ImageRegel")) {
        d.role = QAccessible::Button;
        d.pressable = true;
        // Read from the status panel, so the spoken rule is the text shown there.
        d.name = QStringLiteral("Regel: ") + form_.StatusPanel(2)->text().trimmed();
        return d;
    }
    if (int place = NumberAfter(object, QLatin1String("ImagePlatz")); place >= 1 && place <= 6) {
        // Place 6, under the draw pile, stays pressable when the pile is empty; its name then says
        // that a press means passing.
        d.role = place == 6 ? QAccessible::Button : QAccessible::Graphic;
        d.pressable = place == 6;
        const bool empty = e.Stacks[place].Empty();
        if (place <= 4)
            d.name = QStringLiteral("Platz von ") + seats.GetName(place);
        else if (place == 5)
            d.name = empty ? QStringLiteral("Ablagestapel: leer") : QStringLiteral("Platz des Ablagestapels");
        else
            d.name = empty ? QStringLiteral("Ziehstapel: leer, aussetzen") : QStringLiteral("Platz des Ziehstapels");
        return d;
    }
    // Whatever matched nothing above is described as the table surface.
    d.role = QAccessible::Pane;
    d.name = QStringLiteral("Spieltisch");
    return d;
}

void TableAccessibility::Changed()
{
    // Returning here leaves told_ untouched, so the first call with a reader active reports each
    // name not told before or changed since it was last told.
    if (!QAccessible::isActive())
        return;
    // Collects 47 elements: 32 cards, 4 seat labels, 4 turn markers, 6 places and the rule image.
    // The surface is left out because its name is constant.
    QList<QWidget *> elements;
    for (int i = 0; i < 32; ++i)
        elements << form_.CardView(i);
    for (int seat = 1; seat <= 4; ++seat)
        elements << form_.SeatLabel(seat) << form_.TurnMarker(seat);
    for (int place = 1; place <= 6; ++place)
        elements << form_.Place(place);
    elements << form_.RuleImage();
    for (QWidget *element : elements) {
        // Only names are compared. A change of role or visibility alone sends no event and is seen
        // when the reader next asks.
        const QString name = Describe(element).name;
        auto told = told_.find(element);
        if (told != told_.end() && *told == name)
            continue;
        told_.insert(element, name);
        QAccessibleEvent changed(element, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}
