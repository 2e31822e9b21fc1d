// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpRequest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace HelpRequest
{
namespace
{

// Routes help requests to one registered viewer. The attach functions store a context number as a
// dynamic property on a window, button or action. The application-wide filter answers F1 by
// searching for that property from the widget up through its parents and passing the number to
// Show. While CurrentViewer is null, Show and Close do nothing and F1 travels on as an ordinary
// key.
constexpr char kProperty[] = "zzHelpContext";

Viewer *&CurrentViewer()
{
    static Viewer *viewer = nullptr;
    return viewer;
}

// F1 is caught for the whole application rather than with a shortcut in each
// window, so that message boxes and file dialogs without a context of their
// own open the context of the window they belong to.
class F1Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || !CurrentViewer())
            return false;
        const QObject *asked = watched;
        // The key goes to the menu, not to its entries, so the highlighted entry is asked only if
        // it has a context itself; otherwise the search starts at the menu.
        if (auto *menu = qobject_cast<QMenu *>(watched); menu && menu->activeAction()
            && menu->activeAction()->property(kProperty).isValid())
            asked = menu->activeAction();
        const int context = ContextOf(asked);
        Show(context ? context : HelpContext::Inhalt);
        return true;
    }
};

} // namespace

void SetViewer(Viewer *viewer)
{
    static F1Filter *filter = nullptr;
    CurrentViewer() = viewer;
    // Installed once and kept when the viewer becomes null. Without an application object nothing
    // is installed, and a later call tries again.
    if (!filter && qApp && CurrentViewer()) {
        filter = new F1Filter(qApp);
        qApp->installEventFilter(filter);
    }
}

bool HasViewer()
{
    return CurrentViewer() != nullptr;
}

void Show(int context)
{
    if (Viewer *viewer = CurrentViewer())
        viewer->ShowContext(context);
}

void Close()
{
    if (Viewer *viewer = CurrentViewer())
        viewer->CloseHelp();
}

void Attach(QWidget *window, int context)
{
    window->setProperty(kProperty, context);
}

void AttachButton(QAbstractButton *button, int context)
{
    button->setProperty(kProperty, context);
    QObject::connect(button, &QAbstractButton::clicked, button, [context] { Show(context); });
}

void AttachAction(QAction *action, int context)
{
    action->setProperty(kProperty, context);
}

int ContextOf(const QObject *object)
{
    for (; object; object = object->parent()) {
        const QVariant value = object->property(kProperty);
        // Tests for presence, not for nonzero: an attached 0 ends the search.
        if (value.isValid())
            return value.toInt();
    }
    return 0;
}

} // namespace HelpRequest
