// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TableInterface.h"
#include "table/LazyWindow.h"

#include <QColor>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class TCardDrawing;
class TDlgAllgemein;
class TableOptions;
class TableStatusBar;
class TDlgStatistik;
class MatchStatistics;
class TZZSound;
class TDlgAllgemeinWindow;
class TDlgBeste;
class TDlgBesteWindow;
class TDlgDebugWindow;
class TDlgFarbeWindow;
class TDlgInfo;
class TDlgNeu;
class TDlgRegeln;
class TDlgRegelnWindow;
class TDlgSofortWindow;
class TDlgTeilnehmer;
class TDlgTeilnehmerWindow;
class TDlgWertung;
class TDlgWertungWindow;
class TDlgZwischenstandWindow;
class TZZComputerPlayer;
class TZZDebugLog;
class TZZEngine;
class TZZKarteView;
class TZZLabel;
class TableAids;
class TableNetwork;
class TableScaler;
class TZZRegistry;
class ZZRandom;

// The table's drawing surface: the background picture or colour, below the
// seat labels, markers, places, the "Runde" button and the cards.
class TableSurface : public QWidget
{
    Q_OBJECT
public:
    explicit TableSurface(QWidget *parent);

    // ImgHinten: the background picture, stretched over the surface or drawn
    // at its own size; null for a plain colour.
    QImage Picture;
    bool Stretch = false;
    QColor Colour = QColor(0, 128, 0);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// A picture element of the table (turn markers, rule icon, empty places).
class TableImage : public QWidget
{
    Q_OBJECT
public:
    TableImage(const QString &name, QSize size, QWidget *parent);
    void SetPicture(const QPixmap &picture);
    const QPixmap &Picture() const { return picture_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
};

// The objects the main window works with; they live as long as the program.
struct TFormMainParts {
    TDlgRegeln *regeln = nullptr;
    TDlgWertung *wertung = nullptr;
    TDlgTeilnehmer *teilnehmer = nullptr;
    TDlgAllgemein *allgemein = nullptr;
    ZZRandom *random = nullptr;
    TCardDrawing *drawing = nullptr;
    TZZDebugLog *debugLog = nullptr;
    TDlgBeste *beste = nullptr;
    TZZRegistry *store = nullptr;
    TZZSound *sound = nullptr;
    // The "Tisch" options; without them the table is the plain one.
    TableOptions *tisch = nullptr;
    // The person's statistics; without them nothing is counted.
    MatchStatistics *statistik = nullptr;
};

// The windows created after the main window, in the start-up order.
struct TFormMainWindows {
    TDlgInfo *info = nullptr;
    TLazyWindow<TDlgDebugWindow> debug;
    TDlgAllgemeinWindow *allgemein = nullptr;
    TLazyWindow<TDlgTeilnehmerWindow> teilnehmer;
    TLazyWindow<TDlgNeu> neu;
    TLazyWindow<TDlgWertungWindow> wertung;
    TLazyWindow<TDlgRegelnWindow> regeln;
    TLazyWindow<TDlgFarbeWindow> farbe;
    TLazyWindow<TDlgSofortWindow> sofort;
    TLazyWindow<TDlgZwischenstandWindow> zwischenstand;
    TLazyWindow<TDlgBesteWindow> beste;
    TLazyWindow<TDlgStatistik> statistik;
};

// The main window: the card table. It owns the engine and implements the
// interface through which the engine shows the game.
class TFormMain : public QMainWindow, public TableInterface
{
    Q_OBJECT
public:
    explicit TFormMain(const TFormMainParts &parts, QWidget *parent = nullptr);
    ~TFormMain() override;

    void SetWindows(const TFormMainWindows &windows);
    // The command line, checked for "/DEBUG" at every activation.
    QStringList Arguments;

    TZZEngine &Engine() { return *engine_; }
    // The network session, its waiting dialog and the chat (made by SetWindows).
    TableNetwork &Network() { return *net_; }
    // The move list, card counts, keyboard play, hint and screen-reader names.
    TableAids &Aids() const { return *aids_; }
    TableSurface *Surface() const { return surface_; }
    TZZKarteView *CardView(int index) const { return cards_[index]; }
    TZZLabel *SeatLabel(int seat) const { return labels_[seat - 1]; }
    TableImage *TurnMarker(int seat) const { return dran_[seat - 1]; }
    TableImage *RuleImage() const { return regel_; }
    TableImage *Place(int place) const { return platz_[place - 1]; }
    QPushButton *RundeButton() const { return btnRunde_; }
    QLabel *StatusPanel(int panel) const { return panels_[panel]; }
    TableStatusBar &StatusBarParts() const { return *statusBar_; }
    TableScaler &Scaler() const { return *scaler_; }
    QAction *Action(const QString &name) const;
    bool ComputerTimerActive() const { return computerTimer_.isActive(); }
    // A card travels: the window answers, but nothing enters the game.
    bool MoveUnderWay() const { return movesUnderWay_ > 0; }
    // The game is at work (a click, the computer's move, a record, a match
    // command, or a card travelling): clicks on the table are not taken, and
    // the match commands wait until it is done.
    bool Busy() const { return stepsUnderWay_ > 0 || movesUnderWay_ > 0; }
    // Runs one entry into the game as a step (see Busy).
    void RunStep(const std::function<void()> &step);
    // A table click (or a key's move): taken only while the game is not at work.
    void Click(const std::function<void()> &step);
    // The computer's pace: ComputerDelay tenths of a second, 1 ms for 0 or less.
    int ComputerTimerInterval() const;

    // The background: a picture file (empty for the plain colour), reloaded
    // only when the completed name differs or when forced. Returns false with
    // the reason when the file cannot be read.
    bool ApplyBackground(const QString &file, bool force, QString *error = nullptr);
    void PasteBackground();
    QString LastBackgroundFile() const { return lastBackgroundFile_; }
    // Where a pasted background is written.
    static QString PastedBackgroundFile();

    // The menu commands.
    void MenuStartenClick();
    void MenuTeilnehmerClick();
    void MenuWertungClick();
    void MenuRegelnClick();
    void MenuAllgemeinesClick();
    void MenuDebugClick();
    // After OK in the general options: background, hand order, computer pace.
    void ApplyGeneralOptions();
    // The "Tisch" options of the move list, the numbers and the playable cards.
    void ApplyAidOptions();

    // --- TableInterface
    void MoveTo(TZZKarte &card, int x, int y) override;
    void CardChanged(const TZZKarte &card) override;
    void CardsArranged(TZZKarte *const *cards, int count) override;
    void MoveReported(const TableMove &move) override;
    void SetAnimationStep(int step) override;
    void PlaySoundEvent(int event, bool wait) override;
    bool DebugLogShown() const override;
    void DebugLogLine(const QString &line) override;
    void SetStatusPanel(int panel, const QString &text) override;
    void ShowTurnMarker(int seat) override;
    void ShowRuleIcon(RuleIcon icon) override;
    void SetSeatLabel(int seat, const QString &name) override;
    void SetRundeButton(int tag, const QString &caption) override;
    void SetRundeButtonVisible(bool visible) override;
    void SetRundeButtonEnabled(bool enabled) override;
    void EnableMenu(MenuEntry entry, bool enabled) override;
    void ErrorBox(const QString &text) override;
    void InfoBox(const QString &text) override;
    bool ConfirmBox(const QString &text) override;
    bool AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde) override;
    int ChooseSuitDialog(int preselected) override;
    void SetInterimRow(int seat, const QString &name, std::optional<int> total) override;
    bool ShowInterimResult() override;
    void AddBestListResult(const QString &name, int points, int games) override;
    void ShowBestList() override;
    bool ChatOpen() const override;
    void OpenChat() override;
    void CloseChat() override;
    void SendeSync(uint32_t seed) override;
    void SendeNeuePartie(int players) override;
    void SendeAusteilen(int seat) override;
    void SendeIstDran(int seat, int ruleState) override;
    void SendeKarte(int seat, int suit, int value, int ruleState) override;
    void SendeZiehen(int seat, int ruleState, bool played, bool runde) override;
    void CloseSession() override;
    void StartComputerTimer() override;
    void StopComputerTimer() override;

signals:
    // The first frame of the table has been painted.
    void firstPainted();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateElements();
    void CreateMenus();
    void CreateStatusBar();
    void UpdateCardView(const TZZKarte &card);
    QAction *AddAction(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key,
                       void (TFormMain::*slot)());
    // keepFree: rectangles (global) the box must not cover.
    void ShowBox(int icon, const QString &text, const QList<QRect> &keepFree = {});
    void CheckCardLibrary();
    void ComputerTimerFired();
    // A match command: at once, or once the step under way is done (whose
    // cards then land at once).
    void MatchCommand(const QString &name, const std::function<void()> &command);
    // A match command as a step of its own kind (see ComputerTimerFired).
    void RunCommand(const std::function<void()> &command);
    void Settle();
    // Moves the raised card control to its target, frame by frame, while the
    // event loop runs; returns when the card has arrived.
    void Fly(TZZKarteView &view, QPoint from, QPoint target);
    // Runs the event loop while a modal window is up.
    void WaitForThePersonsWindows();

    TFormMainParts parts_;
    TFormMainWindows windows_;
    std::unique_ptr<TZZEngine> engine_;
    std::unique_ptr<TZZComputerPlayer> computer_;
    std::unique_ptr<TableNetwork> net_;
    TableAids *aids_ = nullptr;
    TableSurface *surface_ = nullptr;
    std::array<TZZLabel *, 4> labels_{};
    std::array<TableImage *, 4> dran_{};
    TableImage *regel_ = nullptr;
    std::array<TableImage *, 6> platz_{};
    QPushButton *btnRunde_ = nullptr;
    TableStatusBar *statusBar_ = nullptr;
    std::array<QLabel *, 3> panels_{};
    std::array<TZZKarteView *, 32> cards_{};
    std::map<RuleIcon, QPixmap> ruleIcons_;
    RuleIcon ruleIcon_ = RuleIcon::None;
    TableScaler *scaler_ = nullptr;
    QTimer computerTimer_;
    QString lastBackgroundFile_;
    bool shownOnce_ = false;
    bool painted_ = false;
    bool closing_ = false;
    bool checkingLibrary_ = false;
    // The results of a match just ended wait for the best list.
    bool matchResultsOffered_ = false;
    int stepsUnderWay_ = 0;
    int movesUnderWay_ = 0;
    // Of the steps under way, the match commands.
    int commandsUnderWay_ = 0;
    // Cards land at once until the step under way is done: a command waits for it.
    bool hurry_ = false;
    // Match commands given while the game was at work, in their order.
    std::vector<std::pair<QString, std::function<void()>>> waitingCommands_;
    bool settlePosted_ = false;
};
