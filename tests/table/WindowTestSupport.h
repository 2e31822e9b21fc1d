// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

#include <functional>
#include <utility>

// Runs the action on the dialog as soon as it is on screen (inside its
// modal loop), so that a test can press its buttons like a person.
inline void WhenShown(QWidget *dialog, std::function<void()> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, dialog, action] {
        if (!dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

// The same for whatever modal window opens next.
inline void WhenModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

// Runs the action on every modal window of type T that opens while the
// watcher lives, and counts them; other modal windows are left alone.
template <typename T> class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<void(T *)> action) : action_(std::move(action))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            ++opened;
            action_(modal);
        });
        timer_.start(5);
    }
    int opened = 0;

private:
    std::function<void(T *)> action_;
    QTimer timer_;
};

// A left-button press or double click near the widget's top left corner.
inline void SendMouse(QWidget *widget, QEvent::Type type)
{
    const QPointF at(10, 10);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
