// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "options/TDlgAllgemein.h"
#include "options/TableOptions.h"

#include <QColor>
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TCardDrawing;
class TZZRegistry;
class TZZSound;
struct TZibLibraries;

// "Allgemeine Einstellungen": sort order, animation, card back, card pictures
// and suit names, background, sound, network, table. Besides showing the options
// it applies them to the table's card drawing and the library lists.
class TDlgAllgemeinWindow : public QDialog
{
    Q_OBJECT
public:
    TDlgAllgemeinWindow(TDlgAllgemein &owner, TableOptions &table, TZibLibraries &libraries, TCardDrawing &drawing,
                        TZZRegistry &store, QWidget *parent = nullptr);

    // The titles of the three library lists, for the owner's creation.
    static LibraryTitles TitlesOf(const TZibLibraries &libraries);

    // The sound module that the sound library and the speech choice are applied to.
    void SetSound(TZZSound *sound) { sound_ = sound; }
    // Start of the program, after the owner has loaded its options: the
    // controls from the options, read back and applied, the preview loaded.
    void Create();
    // Shows the dialog; on OK the options are read, applied and saved (true).
    bool Execute();

    void WriteControls();
    // The options from the controls; false (nothing changed) when the port
    // field holds no number.
    bool ReadControls();
    // Applies the options in force: the libraries chosen, back, animation
    // step, card faces, suit names.
    void Apply(bool facesLater = false);
    // The back and the faces again at the drawing's pixel ratio now (the
    // table's size changed); the faces follow one per pass of the event loop.
    void ReloadCardPictures(bool facesLater = true);

    // "Aussuchen" with a back number already chosen (the chooser's result).
    void TakeBack(int number);
    void ChooseBack();

    QTabWidget *Pages() const { return tabs_; }
    QComboBox *SuitList(int suit) const { return suitLists_[suit - 1]; }
    QComboBox *CardLibraryList() const { return comboBild_; }
    QLabel *Preview() const { return vorschau_; }
    QLineEdit *PortField() const { return port_; }
    QPushButton *OkButton() const { return ok_; }
    QCheckBox *TableCheck(TableOptions::Flag flag) const { return tableChecks_[flag]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CardLibraryChanged(int index);
    void DeckLibraryChanged(int index);
    void ChooseBackgroundFile();
    void ChooseColour();
    // The colour now chosen, as a swatch on the "Farbe" button.
    void ShowColour();
    void ShowSuitSymbols(bool german);
    QString DeckFile() const;

    TDlgAllgemein &owner_;
    TableOptions &table_;
    TZibLibraries &libraries_;
    TCardDrawing &drawing_;
    TZZRegistry &store_;
    QColor colour_;
    QTabWidget *tabs_ = nullptr;
    QPushButton *ok_ = nullptr;
    QRadioButton *nachFarbe_ = nullptr, *nachWert_ = nullptr;
    QCheckBox *animiert_ = nullptr;
    QSlider *tempo_ = nullptr;
    QSpinBox *verzoegerung_ = nullptr;
    QComboBox *comboDeckel_ = nullptr;
    QLabel *vorschau_ = nullptr;
    QComboBox *comboBild_ = nullptr;
    // Karo, Herz, Pik, Kreuz.
    std::array<QComboBox *, 4> suitLists_{};
    std::array<QLabel *, 4> suitSymbols_{};
    QLineEdit *hintenBild_ = nullptr;
    QPushButton *hintenFarbe_ = nullptr;
    QComboBox *comboTon_ = nullptr;
    QCheckBox *ohneDialoge_ = nullptr;
    QRadioButton *checkDll_ = nullptr, *checkLogox_ = nullptr;
    QComboBox *comboSpeech_ = nullptr;
    QPushButton *sprecher_ = nullptr;
    QLineEdit *port_ = nullptr;
    QCheckBox *chat_ = nullptr;
    std::array<QCheckBox *, TableOptions::kFlagCount> tableChecks_{};
    TZZSound *sound_ = nullptr;
};
