// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>

class QLabel;
class QStatusBar;

// The table's status bar: panels 0 (progress of the match), 1 (whose turn)
// and 2 (the rule in force), and a fourth saying "Demo" while a
// demonstration runs. Its height is 19 pixels, or what its font needs where
// that is more, and panels 0 and 1 are 120 pixels wide or as wide as the
// longest progress text needs; both follow changes of the font.
class TableStatusBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPlainHeight = 19;
    static constexpr int kPlainPanelWidth = 120;

    explicit TableStatusBar(QStatusBar *bar);

    QLabel *Panel(int panel) const { return panels_[panel]; }
    void SetDemo(bool on);
    // Null until the first demonstration.
    QLabel *DemoPanel() const { return demo_; }

    // What the font needs: a panel as high as a line of it, its frame within
    // the line's outer pixels, as at the plain size.
    int NeededHeight() const;
    int NeededPanelWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fit();

    QStatusBar *bar_;
    std::array<QLabel *, 3> panels_{};
    QLabel *demo_ = nullptr;
    int margins_ = 0;
    bool fitPending_ = false;
};
