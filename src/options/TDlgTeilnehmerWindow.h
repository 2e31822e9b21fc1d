// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/TDlgTeilnehmer.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RadioChoice;
class TZZRegistry;

// The participants dialog "Teilnehmer": name, picture and strength per seat.
class TDlgTeilnehmerWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgTeilnehmerWindow(TDlgTeilnehmer &owner, TZZRegistry &store, QWidget *parent = nullptr);

    // Shows the dialog for that many seats; true after OK (own set read and saved).
    bool Execute(int seatCount);

    void WriteControls();
    // Names and kinds of the controls into the own set; nothing in match mode.
    void ReadControls();

    // Loads a picture file into the box of seat 1 ... 4; with remember the
    // seat keeps the name and a copy of the picture. An unreadable file
    // changes nothing. Returns whether the file was taken.
    bool LoadPicture(int seat, const QString &file, bool remember);
    // The file dialog for the seat's picture (outside a match only).
    void ChoosePicture(int seat);
    // The remembered pictures go back into the boxes (at the end of a match).
    void RestorePictures();

    QPixmap SavedPicture(int seat) const;

    QPushButton *OkButton() const { return ok_; }
    QLabel *PictureBox(int seat) const { return pictures_[seat - 1]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString NameField(int seat) const;

    TDlgTeilnehmer &owner_;
    TZZRegistry &store_;
    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr;
    QLineEdit *name1_ = nullptr;
    std::array<QComboBox *, 3> names_{};
    std::array<RadioChoice *, 3> kinds_{};
    std::array<QRadioButton *, 3> network_{};
    std::array<QLabel *, 4> pictures_{};
    std::array<QPixmap, 4> savedPictures_;
};
