// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/TFormMain.h"

#include "platform/ZZQuitRequest.h"

#include "cards/CardDrawing.h"
#include "cards/CardFrames.h"
#include "engine/TDlgFarbeWindow.h"
#include "engine/TDlgSofortWindow.h"
#include "engine/TZZDebugLog.h"
#include "engine/TZZEngine.h"
#include "options/TDlgAllgemein.h"
#include "options/TDlgBeste.h"
#include "options/TDlgBesteWindow.h"
#include "options/TDlgRegelnWindow.h"
#include "options/TDlgTeilnehmer.h"
#include "options/TDlgTeilnehmerWindow.h"
#include "options/TDlgWertungWindow.h"
#include "options/TDlgZwischenstandWindow.h"
#include "options/TZZRegistry.h"
#include "platform/HelpRequest.h"
#include "platform/ZZQuitRequest.h"
#include "platform/ZZRandom.h"
#include "players/TDlgDebugWindow.h"
#include "players/TZZComputerPlayer.h"
#include "resources/ZZPictures.h"
#include "table/TDlgAllgemeinWindow.h"
#include "table/TDlgInfo.h"
#include "table/TDlgNeu.h"
#include "table/TZZKarteView.h"
#include "table/TZZLabel.h"
#include "table/TableAids.h"
#include "table/TableBackground.h"
#include "table/TableNetwork.h"
#include "table/TableScaling.h"
#include "table/TableStatusBar.h"
#include "table/TDlgStatistik.h"
#include "engine/StatisticsFeed.h"
#include "table/ResultExtras.h"
#include "table/RefusalBox.h"
#include "options/TableOptions.h"
#include "table/TableTimings.h"
#include "resources/ZZPictures.h"
#include "sound/TZZSound.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>

#include <cstdio>
#include <utility>

namespace
{

const QString kTitle = QStringLiteral("Kel's Zib Zib");
// The standard card pictures come from a Debian package here.
const QString kCardsMissing = QStringLiteral(
    "Spielkarten nicht gefunden!\n\nBitte das Paket \"kdegames-card-data-kf5\" nachinstallieren, "
    "zum Beispiel mit: sudo apt install kdegames-card-data-kf5");

struct LabelPlace {
    int x, y, w, h, angle;
};
constexpr LabelPlace kLabelPlaces[4] = {
    {248, 400, 129, 17, 0}, {8, 144, 17, 129, 1}, {248, 0, 129, 17, 0}, {600, 144, 17, 129, 3}};
constexpr QPoint kDranPlaces[4] = {{297, 257}, {113, 193}, {297, 129}, {481, 193}};
// The turn marker points at the seat's hand.
constexpr int kDranRotation[4] = {0, 90, 180, 270};
constexpr QPoint kPlatzPlaces[6] = {{276, 296}, {34, 160}, {276, 25}, {520, 160}, {218, 160}, {336, 160}};
constexpr QPoint kRegelPlace{296, 192};
constexpr QRect kRundeButton{544, 384, 75, 25};
constexpr QSize kTableSize{632, 418};
constexpr QSize kIconSize{33, 33};
const QString kRundeArmedStyle = QStringLiteral(
    "QPushButton { background-color: #ffd84a; color: #000000; font-weight: bold;"
    " border: 2px solid #c00000; border-radius: 3px; }");

// An icon without an entry here cannot be shown; ShowRuleIcon() then leaves the display as it is.
const std::pair<RuleIcon, const char *> kRuleIconPictures[] = {
    {RuleIcon::Karo, "regel-karo"},     {RuleIcon::Herz, "regel-herz"},       {RuleIcon::Pik, "regel-pik"},
    {RuleIcon::Kreuz, "regel-kreuz"},   {RuleIcon::Schell, "regel-schell"},   {RuleIcon::Laub, "regel-laub"},
    {RuleIcon::Eichel, "regel-eichel"}, {RuleIcon::Dame, "regel-dame"},       {RuleIcon::Darf, "regel-darf"},
    {RuleIcon::Muss, "regel-muss"},     {RuleIcon::Aussetz, "regel-aussetz"}, {RuleIcon::Ziehen, "regel-ziehen"},
    {RuleIcon::Runde, "regel-runde"},   {RuleIcon::Any, "regel-any"},
};

QPixmap Rotated(const QPixmap &picture, int degrees)
{
    if (degrees == 0)
        return picture;
    QPixmap out = picture.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation);
    // Sets the ratio explicitly, so that the turned picture keeps its logical size: at ratio 2, 66
    // device pixels still count as 33.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

} // namespace

// --- TableSurface ------------------------------------------------------------------

TableSurface::TableSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImgHinten"));
    // Promises Qt that paintEvent() covers every pixel, so Qt does not clear the area first. The
    // fill at the start of paintEvent() keeps that promise and must stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The colour goes under the picture too, and shows wherever that is transparent or does not
    // reach.
    painter.fillRect(event->rect(), Colour);
    if (Picture.isNull())
        return;
    if (Stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), Picture);
    } else {
        // Needs no loop over tiles: ApplyBackground() has already joined them into one image of
        // the table's size.
        painter.drawImage(0, 0, Picture);
    }
}

void TableSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Sent after the base class has handled the event, so listeners see the new size.
    emit resized();
}

// --- TableImage --------------------------------------------------------------------

TableImage::TableImage(const QString &name, QSize size, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    setFixedSize(size);
}

void TableImage::SetPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

void TableImage::paintEvent(QPaintEvent *)
{
    // Nothing is drawn without a picture, and the table shows through.
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), picture_);
}

// Reacts to the press, not the release, and to every mouse button.
void TableImage::mousePressEvent(QMouseEvent *)
{
    emit clicked();
}

// --- TFormMain ---------------------------------------------------------------------

TFormMain::TFormMain(const TFormMainParts &parts, QWidget *parent) : QMainWindow(parent), parts_(parts)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(kTitle);
    HelpRequest::Attach(this, HelpContext::Tisch);
    setWindowIcon(QIcon(ZZPictures::Pixmap(QStringLiteral("icon"), QSize(64, 64))));

    surface_ = new TableSurface(this);
    surface_->setMinimumSize(kTableSize);
    surface_->resize(kTableSize);
    surface_->installEventFilter(this);
    setCentralWidget(surface_);
    scaler_ = new TableScaler(surface_, kTableSize);

    engine_ = std::make_unique<TZZEngine>(*this, *parts_.regeln, *parts_.wertung, *parts_.teilnehmer, *parts_.allgemein,
                                          *parts_.random);
    computer_ = std::make_unique<TZZComputerPlayer>(*engine_);
    engine_->SetComputerPlayer(computer_.get());

    CreateElements();
    CreateMenus();
    CreateStatusBar();

    // The cards come after the other elements and so lie above all of them.
    for (int i = 0; i < CardTable::size(); ++i) {
        auto *view = new TZZKarteView(i, surface_);
        view->SetSize(scaler_->Scale().Map(QSize(CardWidth, CardHeight)));
        connect(view, &TZZKarteView::clicked, this,
                [this](int index) { Click([this, index] { engine_->ClickCard(index); }); });
        cards_[i] = view;
        UpdateCardView(engine_->Cards[i]);
    }
    aids_ = new TableAids(*this);
    // Before the separator above "Beenden".
    QAction *beenden = Action(QStringLiteral("MenuBeenden"));
    QMenu *spiel = menuBar()->actions().value(0)->menu();
    aids_->AddMenu(spiel, spiel->actions().value(spiel->actions().indexOf(beenden) - 1));
    ApplyAidOptions();
    TCardDrawing *drawing = parts_.drawing;
    connect(drawing, &TCardDrawing::faceLoaded, this, [this](int index, const QImage &face) {
        if (index >= 0 && index < CardTable::size())
            cards_[index]->SetFacePicture(face);
    });
    connect(drawing, &TCardDrawing::backsRefreshed, this, [this] {
        for (TZZKarteView *view : cards_)
            if (view->FaceDown())
                view->ShowSide(true, parts_.drawing->CardBack);
    });
    connect(drawing, &TCardDrawing::tableColourChanged, this, [this](const QColor &colour) {
        for (TZZKarteView *view : cards_)
            view->PaintCorners(colour);
    });

    computerTimer_.setSingleShot(true);
    connect(&computerTimer_, &QTimer::timeout, this, &TFormMain::ComputerTimerFired);
    connect(scaler_, &TableScaler::scaleChanged, this, [this] {
        const QSize card = scaler_->Scale().Map(QSize(CardWidth, CardHeight));
        for (TZZKarteView *view : cards_)
            view->SetSize(card);
        for (int i = 0; i < CardTable::size(); ++i)
            UpdateCardView(engine_->Cards[i]);
        aids_->Place(surface_->rect(), scaler_->Scale().Map(QRect(QPoint(0, 0), kTableSize)));
    });
    connect(scaler_, &TableScaler::renderFactorChanged, this, [this] {
        parts_.drawing->SetPixelRatio(scaler_->PictureRatio());
        if (windows_.allgemein)
            windows_.allgemein->ReloadCardPictures();
        ruleIcons_.clear();
        ShowRuleIcon(ruleIcon_);
    });
    scaler_->SetEnabled(parts_.tisch && parts_.tisch->Scaling());
    connect(surface_, &TableSurface::resized, this, [this] {
        scaler_->Update();
        // Tiles must cover the new size; a fitted picture simply stretches.
        if (isVisible() && !parts_.allgemein->BackgroundPicture.isEmpty() && !surface_->Stretch)
            ApplyBackground(parts_.allgemein->BackgroundPicture, true);
        aids_->Place(surface_->rect(), scaler_->Scale().Map(QRect(QPoint(0, 0), kTableSize)));
    });
    aids_->Place(QRect(QPoint(0, 0), kTableSize), QRect(QPoint(0, 0), kTableSize));

    adjustSize();
    resize(sizeHint().expandedTo(minimumSizeHint()));
    setMinimumSize(size());
}

TFormMain::~TFormMain()
{
    computerTimer_.stop();
}

void TFormMain::SetWindows(const TFormMainWindows &windows)
{
    windows_ = windows;
    net_ = std::make_unique<TableNetwork>(*this, *engine_, *parts_.allgemein, Arguments);
    net_->Netz().DebugLog = parts_.debugLog;
    net_->SetInterimWindow([this] {
        return windows_.zwischenstand.Made() ? windows_.zwischenstand.get() : nullptr;
    });
    net_->SetChatAction(Action(QStringLiteral("MenuChat")));
    net_->SetStepRunner([this](const std::function<void()> &step) { RunStep(step); });
}

void TFormMain::CreateElements()
{
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setBold(true);
    labelFont.setPixelSize(15);
    for (int seat = 1; seat <= 4; ++seat) {
        const LabelPlace &p = kLabelPlaces[seat - 1];
        auto *label = new TZZLabel(surface_);
        label->setObjectName(QStringLiteral("Spieler%1Label").arg(seat));
        label->SetAngle(p.angle);
        label->setFont(labelFont);
        scaler_->AddLabel(label, QRect(p.x, p.y, p.w, p.h), labelFont.pixelSize());
        label->SetTextAlignment(Qt::AlignHCenter);
        label->SetTransparent(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        labels_[seat - 1] = label;
    }
    for (int seat = 1; seat <= 4; ++seat) {
        auto *marker = new TableImage(QStringLiteral("ImageDran%1").arg(seat), kIconSize, surface_);
        scaler_->AddPicture(marker, kDranPlaces[seat - 1], kIconSize, [seat](QSize size, qreal ratio) {
            return Rotated(ZZPictures::Pixmap(QStringLiteral("dran"), size, ratio), kDranRotation[seat - 1]);
        });
        marker->setVisible(seat == 1);
        dran_[seat - 1] = marker;
    }
    dran_[2]->setToolTip(QStringLiteral("Mit Strg-V kann man ein Hintergrungbild einfügen."));
    connect(dran_[0], &TableImage::clicked, this, [this] { Click([this] { engine_->Aussetzen(); }); });

    regel_ = new TableImage(QStringLiteral("ImageRegel"), kIconSize, surface_);
    scaler_->Add(regel_, QRect(kRegelPlace, kIconSize));
    regel_->hide();
    connect(regel_, &TableImage::clicked, this, [this] { Click([this] { engine_->Aussetzen(); }); });

    // One rendering for the six places.
    auto platz = [cache = std::make_shared<QPixmap>()](QSize size, qreal ratio) {
        if (cache->isNull() || cache->devicePixelRatio() != ratio)
            *cache = ZZPictures::Pixmap(QStringLiteral("platz"), size, ratio);
        return *cache;
    };
    for (int place = 1; place <= 6; ++place) {
        auto *image = new TableImage(QStringLiteral("ImagePlatz%1").arg(place), QSize(CardWidth, CardHeight), surface_);
        scaler_->AddPicture(image, kPlatzPlaces[place - 1], QSize(CardWidth, CardHeight), platz);
        platz_[place - 1] = image;
    }
    connect(platz_[5], &TableImage::clicked, this, [this] { Click([this] { engine_->Aussetzen(); }); });

    btnRunde_ = new QPushButton(QStringLiteral("&Runde"), surface_);
    btnRunde_->setObjectName(QStringLiteral("BtnRunde"));
    scaler_->AddButton(btnRunde_, kRundeButton);
    btnRunde_->setFocusPolicy(Qt::NoFocus);
    btnRunde_->setToolTip(
        QStringLiteral("Erst hier Klicken, dann auf die Karte: Deren Wert muß eine Runde lang bedient werden."));
    btnRunde_->hide();
    connect(btnRunde_, &QPushButton::clicked, this, [this] { Click([this] { engine_->BtnRundeClick(true); }); });
}

// The object name is the key by which Action() finds the entry again, so it must be unique and
// match the names used elsewhere. Without a slot the caller connects the action itself; without a
// menu the action goes to the window, where its shortcut works although no entry is visible.
QAction *TFormMain::AddAction(QMenu *menu, const char *name, const QString &caption, const QKeySequence &key,
                              void (TFormMain::*slot)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(key);
    if (slot)
        connect(action, &QAction::triggered, this, slot);
    if (menu)
        menu->addAction(action);
    else
        addAction(action);
    return action;
}

void TFormMain::CreateMenus()
{
    QMenu *spiel = menuBar()->addMenu(QStringLiteral("&Spiel"));
    connect(AddAction(spiel, "MenuStarten", QStringLiteral("&Starten"), Qt::Key_F2, nullptr), &QAction::triggered,
            this, [this] { MatchCommand(QStringLiteral("MenuStarten"), [this] { MenuStartenClick(); }); });
    connect(AddAction(spiel, "MenuAbbrechen", QStringLiteral("&Abbrechen"), {}, nullptr), &QAction::triggered, this,
            [this] { MatchCommand(QStringLiteral("MenuAbbrechen"), [this] { engine_->MenuAbbrechenClick(); }); });
    // The chat belongs to network matches; the engine enables it at their first deal.
    QAction *chat = AddAction(spiel, "MenuChat", QStringLiteral("&Chat"), Qt::Key_F3, nullptr);
    chat->setCheckable(true);
    chat->setEnabled(false);
    connect(chat, &QAction::triggered, this, [this] {
        if (net_)
            net_->MenuChatClick();
    });
    spiel->addSeparator();
    connect(AddAction(spiel, "MenuZwerg", QStringLiteral("&Zwischenstand"), Qt::Key_F4, nullptr), &QAction::triggered,
            this, [this] {
                if (windows_.zwischenstand)
                    windows_.zwischenstand->ShowModal();
            });
    Action(QStringLiteral("MenuZwerg"))->setEnabled(false);
    connect(AddAction(spiel, "MenuBestenliste", QStringLiteral("Besten&liste"), Qt::Key_F5, nullptr),
            &QAction::triggered, this, [this] { ShowBestList(); });
    connect(AddAction(spiel, "MenuStatistik", QStringLiteral("S&tatistik"), {}, nullptr), &QAction::triggered, this,
            [this] {
                if (windows_.statistik)
                    windows_.statistik->ShowModal();
            });
    spiel->addSeparator();
    connect(AddAction(spiel, "MenuBeenden", QStringLiteral("&Beenden"), {}, nullptr), &QAction::triggered, this,
            &QWidget::close);

    QMenu *optionen = menuBar()->addMenu(QStringLiteral("&Optionen"));
    AddAction(optionen, "MenuTeilnehmer", QStringLiteral("&Teilnehmer"), {}, &TFormMain::MenuTeilnehmerClick);
    AddAction(optionen, "MenuWertung", QStringLiteral("&Wertung"), {}, &TFormMain::MenuWertungClick);
    AddAction(optionen, "MenuRegeln", QStringLiteral("&Regeln"), {}, &TFormMain::MenuRegelnClick);
    AddAction(optionen, "MenuAllgemeines", QStringLiteral("&Allgemeines"), {}, &TFormMain::MenuAllgemeinesClick);
    optionen->addSeparator();
    connect(AddAction(optionen, "MenuLoeschen", QStringLiteral("&Löschen"), {}, nullptr), &QAction::triggered, this,
            [this] {
                // Deleting cannot be undone: only after the question.
                if (ConfirmBox(QStringLiteral("Zib Zib aus Registry entfernen?")))
                    parts_.store->DeleteAllSettings();
            });

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    connect(AddAction(hilfe, "MenuInhalt", QStringLiteral("&Inhalt"), {}, nullptr), &QAction::triggered, this,
            [] { HelpRequest::Show(HelpContext::Inhalt); });
    connect(AddAction(hilfe, "MenuVerwenden", QStringLiteral("&Hilfe verwenden"), {}, nullptr), &QAction::triggered,
            this, [] { HelpRequest::Show(HelpContext::HilfeVerwenden); });
    hilfe->addSeparator();
    connect(AddAction(hilfe, "MenuInfo", QStringLiteral("Inf&o..."), {}, nullptr), &QAction::triggered, this, [this] {
        if (windows_.info)
            windows_.info->ShowAbout();
    });
    AddAction(hilfe, "MenuDebug", QStringLiteral("&Debug"), {}, &TFormMain::MenuDebugClick)->setVisible(false);
    connect(AddAction(nullptr, "MenuVollbild", QString(), Qt::Key_F11, nullptr), &QAction::triggered, this,
            [this] { setWindowState(windowState() ^ Qt::WindowFullScreen); });
    AddAction(nullptr, "MenuEinfuegen", QString(), QKeySequence(Qt::CTRL | Qt::Key_V), &TFormMain::PasteBackground);

    // F1 on a highlighted entry opens its page; the rest fall back to the table's.
    const std::pair<const char *, int> entryHelp[] = {
        {"MenuStarten", HelpContext::Starten},       {"MenuZwerg", HelpContext::Zwischenstand},
        {"MenuBestenliste", HelpContext::Bestenliste}, {"MenuTeilnehmer", HelpContext::Teilnehmer},
        {"MenuWertung", HelpContext::Wertung},        {"MenuRegeln", HelpContext::Regeln},
        {"MenuAllgemeines", HelpContext::Allgemein},  {"MenuLoeschen", HelpContext::Tisch},
        {"MenuInhalt", HelpContext::Inhalt},          {"MenuInfo", HelpContext::Info},
        {"MenuStatistik", HelpContext::Statistik},
    };
    for (const auto &[name, context] : entryHelp)
        HelpRequest::AttachAction(Action(QLatin1String(name)), context);
}

void TFormMain::CreateStatusBar()
{
    statusBar_ = new TableStatusBar(statusBar());
    for (int k = 0; k < 3; ++k)
        panels_[k] = statusBar_->Panel(k);
}

// Null when no action has that name; names from outside the fixed set need a test, as in
// EnableMenu().
QAction *TFormMain::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// --- first showing, activation, closing ----------------------------------------------

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt sends this event again whenever the window is shown anew, but background and engine must
    // be started just once.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    QString error;
    // A picture that cannot be loaded is reported but does not stop the start; the engine begins
    // all the same.
    if (!ApplyBackground(parts_.allgemein->BackgroundPicture, false, &error))
        ErrorBox(error);
    engine_->FormShow();
}

// Acts on the first paint event of the table and passes every event on, so the painting itself
// still happens.
bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == surface_ && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // With this variable set, the time of the first frame goes to stderr in milliseconds since
        // the epoch.
        if (qEnvironmentVariableIsSet("ZIBZIB_TRACE_STARTUP"))
            std::fprintf(stderr, "first-frame %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
        // The filter runs before the table has drawn itself. Queuing the signal delivers it from
        // the event loop afterwards, when the picture is there.
        QMetaObject::invokeMethod(this, &TFormMain::firstPainted, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Goes on only when the window has become active, not when it loses activation.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    CheckCardLibrary();
    // Case matters: only "/DEBUG" exactly opens the debug entry.
    if (Arguments.contains(QStringLiteral("/DEBUG"), Qt::CaseSensitive))
        Action(QStringLiteral("MenuDebug"))->setVisible(true);
}

// Runs at each activation of the main window. The message box itself takes and returns the
// activation, so checkingLibrary_ keeps a second box from opening on top of the first, and
// closing_ keeps the check quiet while the program ends.
void TFormMain::CheckCardLibrary()
{
    if (checkingLibrary_ || closing_ || parts_.drawing->CardLibraryAvailable())
        return;
    checkingLibrary_ = true;
    QMessageBox box(QMessageBox::Critical, kTitle, kCardsMissing, QMessageBox::Ok | QMessageBox::Help, this);
    box.setTextFormat(Qt::PlainText);
    // Help must not end the question, so the box opens again after it.
    QAbstractButton *help = box.button(QMessageBox::Help);
    help->setObjectName(QStringLiteral("BtnHilfe"));
    HelpRequest::Attach(&box, HelpContext::KartenFehlen);
    do {
        box.exec();
        if (box.clickedButton() == help)
            HelpRequest::Show(HelpContext::KartenFehlen);
    } while (box.clickedButton() == help);
    checkingLibrary_ = false;
    // This is a request like any other: if the engine refuses to close, the window stays, and the
    // next activation checks again.
    close();
}

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (!closing_ && !engine_->FormCloseQuery()) {
        event->ignore();
        return;
    }
    closing_ = true;
    // Whatever the game was at goes on to its end at once; nothing new starts.
    computerTimer_.stop();
    if (net_)
        net_->Netz().PauseRecords(true);
    HelpRequest::Close();
    event->accept();
    QMainWindow::closeEvent(event);
    qApp->quit();
}

// --- background ----------------------------------------------------------------------

bool TFormMain::ApplyBackground(const QString &file, bool force, QString *error)
{
    if (file.isEmpty()) {
        surface_->Picture = QImage();
        surface_->Stretch = false;
        // The lowest byte is red, then green, then blue: 0x008000 gives red 0, green 128, blue 0.
        const uint32_t c = parts_.allgemein->BackgroundColour;
        surface_->Colour = QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
        parts_.drawing->SetTableColour(surface_->Colour);
        // Forgetting the name makes the same picture load again when it is chosen after a plain
        // colour.
        lastBackgroundFile_.clear();
        surface_->update();
        return true;
    }
    // Saves reading the same file again. A new table size or a file with new content under the old
    // name needs force.
    if (file == lastBackgroundFile_ && !force)
        return true;
    // A bare name is looked for beside the program: "wald.bmp" becomes the program's directory
    // plus "/wald.bmp". A name with a slash is taken as it stands.
    QString completed = file;
    if (!QFileInfo(file).fileName().isEmpty() && !file.contains(QLatin1Char('/')))
        completed = QDir(QCoreApplication::applicationDirPath()).filePath(file);
    QImageReader reader(completed);
    // The limit is in megabytes; a picture that needs more memory fails to load and ends in the
    // error below.
    reader.setAllocationLimit(256);
    QImage picture = reader.read();
    // Nothing has been changed up to here, so after a failure the old picture, colour and
    // remembered name remain in force.
    if (picture.isNull()) {
        if (error)
            *error = QStringLiteral("Das Bild %1 kann nicht geladen werden: %2").arg(completed, reader.errorString());
        return false;
    }
    if (picture.width() <= 0 || picture.height() <= 0)
        return true;
    if (picture.depth() == 1)
        picture = picture.convertToFormat(QImage::Format_Indexed8);
    const QSize table = surface_->size();
    // A fitted picture is cut to a band in its own resolution and scaled at each painting, so it
    // follows a resize by itself. Tiles are laid out for the present size, and the resized handler
    // has to build them again.
    if (TableBackground::ShouldFit(table, picture.size())) {
        surface_->Picture = picture.copy(TableBackground::FitBand(table, picture.size()));
        surface_->Stretch = true;
    } else {
        surface_->Picture = TableBackground::Tile(picture, table);
        surface_->Stretch = false;
    }
    // The top left pixel gives the table colour, which fills the ground and goes to the card
    // drawing as well. It is made opaque because the fill has to cover whatever was there before.
    surface_->Colour = picture.pixelColor(0, 0);
    surface_->Colour.setAlpha(255);
    parts_.drawing->SetTableColour(surface_->Colour);
    // Remembered only after success, so a failed file is tried again the next time.
    lastBackgroundFile_ = completed;
    surface_->update();
    return true;
}

// One fixed name for every pasted picture: a new one replaces the last.
QString TFormMain::PastedBackgroundFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("zibzib.bmp"));
}

// The clipboard picture is written to a file first, because the option stores a file name and the
// background is loaded from it. A clipboard without an image changes nothing.
void TFormMain::PasteBackground()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    // Override cursors stack up, so there must be no return between here and the restore at the
    // end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage image = qvariant_cast<QImage>(data->imageData());
    const QString file = PastedBackgroundFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // If saving fails, no older picture is left under this name.
    QFile::remove(file);
    const bool written = !image.isNull() && image.save(file, "BMP");
    // The setting is touched only when the file was really written.
    if (written && parts_.allgemein->SetBackgroundPicture(*parts_.store, file)) {
        QString error;
        // Forced, since the name is the same as at the last paste and the load would otherwise be
        // skipped.
        if (!ApplyBackground(file, true, &error))
            ErrorBox(error);
    }
    QApplication::restoreOverrideCursor();
}

// --- menu commands --------------------------------------------------------------------

void TFormMain::MenuStartenClick()
{
    if (!windows_.neu)
        return;
    parts_.random->SeedFromClock();
    parts_.debugLog->Clear();
    const int mode = windows_.neu->Execute();
    const int players = windows_.neu->PlayerCount();
    switch (mode) {
    case TDlgNeu::Alone:
        engine_->GameMode = TZZEngine::Alone;
        engine_->Players = players;
        engine_->PrepareMatch();
        engine_->StartMatch();
        break;
    case TDlgNeu::Demo:
        engine_->GameMode = TZZEngine::Alone;
        engine_->Players = players;
        engine_->PrepareMatch();
        parts_.teilnehmer->SetDemo(true);
        statusBar_->SetDemo(true);
        engine_->StartMatch();
        break;
    case TDlgNeu::Join:
        net_->StartJoin(windows_.neu->ServerName());
        break;
    case TDlgNeu::Dealer:
        net_->StartDealer(players, windows_.neu->WithoutComputers());
        break;
    default:
        break;
    }
}

void TFormMain::MenuTeilnehmerClick()
{
    // The labels are refreshed only when the dialog reports true; the same pattern holds for the
    // rules and the general options below.
    if (windows_.teilnehmer && windows_.teilnehmer->Execute(4))
        engine_->ShowNames();
}

void TFormMain::MenuWertungClick()
{
    if (windows_.wertung)
        windows_.wertung->Execute();
}

void TFormMain::MenuRegelnClick()
{
    if (windows_.regeln && windows_.regeln->Execute())
        engine_->ShowRundeButton();
}

void TFormMain::MenuAllgemeinesClick()
{
    if (windows_.allgemein && windows_.allgemein->Execute())
        ApplyGeneralOptions();
}

void TFormMain::ApplyGeneralOptions()
{
    QString error;
    if (!ApplyBackground(parts_.allgemein->BackgroundPicture, false, &error))
        ErrorBox(error);
    engine_->Hand(1).SortBySuit = parts_.allgemein->SortHandBySuit;
    if (parts_.tisch)
        scaler_->SetEnabled(parts_.tisch->Scaling());
    ApplyAidOptions();
}

void TFormMain::ApplyAidOptions()
{
    TableAidOptions options;
    if (parts_.tisch)
        options = {parts_.tisch->MoveList(), parts_.tisch->Numbers(), parts_.tisch->HighlightPlayable()};
    aids_->SetOptions(options);
}

void TFormMain::MenuDebugClick()
{
    if (windows_.debug)
        windows_.debug->show();
    // Turns the hands of seats 2 to 4 face up; seat 1's hand is not touched.
    for (int seat = 2; seat <= 4; ++seat)
        engine_->Hand(seat).FaceDown = false;
}

// --- TableInterface: cards -------------------------------------------------------------

void TFormMain::UpdateCardView(const TZZKarte &card)
{
    TZZKarteView *view = cards_[card.Index()];
    if (view->FaceDown() != card.FaceDown)
        view->ShowSide(card.FaceDown, parts_.drawing->CardBack);
    if (view->StackingOrder != card.StackingOrder) {
        view->StackingOrder = card.StackingOrder;
        view->raise();
    }
    const QPoint place = scaler_->Scale().Map(QPoint(card.Left, card.Top));
    if (view->pos() != place)
        view->move(place);
    view->setVisible(card.Visible);
}

void TFormMain::CardChanged(const TZZKarte &card)
{
    UpdateCardView(card);
    aids_->TableChanged();
}

void TFormMain::CardsArranged(TZZKarte *const *cards, int count)
{
    for (int i = 0; i < count; ++i)
        UpdateCardView(*cards[i]);
    aids_->TableChanged();
}

void TFormMain::MoveReported(const TableMove &move)
{
    aids_->MoveReported(move);
}

void TFormMain::MoveTo(TZZKarte &card, int x, int y)
{
    TZZKarteView *view = cards_[card.Index()];
    UpdateCardView(card);
    // The frames run in table units, so a move keeps its pace at any scale.
    const QPoint target(x, y);
    // Off the screen, in a hurry, the program asked to end, or should a second
    // move ever come while one travels: the card lands at once.
    if (surface_->isVisible() && view->isVisible() && !hurry_ && !closing_ && movesUnderWay_ == 0 &&
        !ZZQuitRequest::Requested())
        Fly(*view, QPoint(card.Left, card.Top), target);
    const QPoint place = scaler_->Scale().Map(target);
    if (view->pos() != place)
        view->move(place);
}

void TFormMain::Fly(TZZKarteView &view, QPoint from, QPoint target)
{
    const int step = parts_.drawing->AnimationStep;
    TMoveFrames frames(from, target, step);
    TMoveFrame frame;
    if (!frames.Next(frame))
        return;
    // Frames from `at` to the target: each axis goes up to one step a frame.
    const auto framesLeft = [&](QPoint at) {
        const int longest = std::max(std::abs(target.x() - at.x()), std::abs(target.y() - at.y()));
        return std::max(1, (longest + step - 1) / step);
    };
    ++movesUnderWay_;
    if (net_)
        net_->Netz().PauseRecords(true);
    // Step k of the move is reached (k - 1) steps' time after the start. The
    // table is drawn once per refresh of the display, showing the step reached
    // by then, and at the last step: the card takes as long as ever in fewer
    // frames. A late frame is drawn at once. Between frames the event loop
    // runs, so the window paints and answers while the card travels.
    constexpr qint64 stepNs = qint64(TableTimings::kMoveFrameMs) * 1000000;
    const qint64 refreshNs = qint64(1e9 / TableTimings::MoveRefreshRate(screen() ? screen()->refreshRate() : 0));
    QElapsedTimer clock;
    clock.start();
    qint64 reachedNs = 0; // when `frame` is reached
    // When the paint under way was due: the next is due one refresh later, so
    // the time a paint takes does not stretch the period.
    qint64 dueNs = 0;
    bool more = true;
    QEventLoop loop;
    QTimer tick;
    tick.setSingleShot(true);
    tick.setTimerType(Qt::PreciseTimer);
    connect(&tick, &QTimer::timeout, &loop, [&] {
        if (hurry_ || closing_ || ZZQuitRequest::Requested()) {
            loop.quit();
            return;
        }
        const qint64 now = clock.nsecsElapsed();
        // Asked at every frame: the window may be resized while the card travels.
        const TableScale scale = scaler_->Scale();
        const QSize size = view.size();
        QRect dirty;
        do {
            const QPoint to = scale.Map(frame.To);
            view.move(to);
            dirty |= QRect(scale.Map(frame.From), size) | QRect(to, size);
            more = frames.Next(frame);
            reachedNs += stepNs;
        } while (more && reachedNs <= now);
        surface_->repaint(dirty);
        if (!more) {
            loop.quit();
            return;
        }
        const qint64 painted = clock.nsecsElapsed();
        const qint64 lastNs = reachedNs + (framesLeft(frame.From) - 1) * stepNs;
        // A paint that fell a whole refresh behind is not caught up: the next comes at once.
        const qint64 nextNs = std::max(dueNs + refreshNs, painted - refreshNs);
        const qint64 showNs = std::min(lastNs, std::max(reachedNs, nextNs));
        dueNs = showNs;
        tick.start(int((std::max<qint64>(showNs - painted, 0) + 999999) / 1000000));
    });
    tick.start(0);
    loop.exec();
    // The loop ended before the card arrived without a hurry: the program ends.
    if (more && !hurry_)
        closing_ = true;
    --movesUnderWay_;
    if (movesUnderWay_ == 0 && net_ && !closing_)
        net_->Netz().PauseRecords(false);
    Settle();
}

// --- the game at work ------------------------------------------------------------------

void TFormMain::RunStep(const std::function<void()> &step)
{
    ++stepsUnderWay_;
    step();
    --stepsUnderWay_;
    Settle();
}

void TFormMain::Click(const std::function<void()> &step)
{
    if (!Busy() && !closing_)
        RunStep(step);
}

void TFormMain::MatchCommand(const QString &name, const std::function<void()> &command)
{
    if (closing_)
        return;
    if (!Busy()) {
        RunCommand(command);
        return;
    }
    hurry_ = true;
    // Given twice while it waits, it still comes once.
    for (const auto &[waiting, _] : waitingCommands_)
        if (waiting == name)
            return;
    waitingCommands_.emplace_back(name, command);
}

void TFormMain::RunCommand(const std::function<void()> &command)
{
    ++commandsUnderWay_;
    RunStep(command);
    --commandsUnderWay_;
}

void TFormMain::Settle()
{
    if (Busy())
        return;
    hurry_ = false;
    if (waitingCommands_.empty() || settlePosted_)
        return;
    // From the event loop, once the caller of the last step is done too.
    settlePosted_ = true;
    QTimer::singleShot(0, this, [this] {
        settlePosted_ = false;
        // Should the game be at work again, they wait for the end of that step.
        while (!Busy() && !closing_ && !waitingCommands_.empty()) {
            const std::function<void()> command = std::move(waitingCommands_.front().second);
            waitingCommands_.erase(waitingCommands_.begin());
            RunCommand(command);
        }
    });
}

void TFormMain::SetAnimationStep(int step)
{
    parts_.drawing->SetAnimationStep(step);
}

// --- TableInterface: sound and log -------------------------------------------------------

void TFormMain::PlaySoundEvent(int event, bool wait)
{
    // Sound is optional: without it the call does nothing, and wait has no effect.
    if (parts_.sound)
        parts_.sound->PlaySoundEvent(event, wait);
}

bool TFormMain::DebugLogShown() const
{
    return parts_.debugLog->Shown();
}

void TFormMain::DebugLogLine(const QString &line)
{
    parts_.debugLog->AddLine(line);
}

// --- TableInterface: indicators ------------------------------------------------------------

void TFormMain::SetStatusPanel(int panel, const QString &text)
{
    if (panel >= 0 && panel < 3)
        panels_[panel]->setText(panel == 2 ? aids_->RuleText(text) : text);
}

void TFormMain::ShowTurnMarker(int seat)
{
    for (int k = 1; k <= 4; ++k)
        dran_[k - 1]->setVisible(k == seat);
    aids_->TableChanged();
}

void TFormMain::ShowRuleIcon(RuleIcon icon)
{
    aids_->TableChanged();
    ruleIcon_ = icon;
    if (icon == RuleIcon::None) {
        regel_->hide();
        return;
    }
    // Rendered when first shown: the first frame shows no rule.
    auto shown = ruleIcons_.find(icon);
    if (shown == ruleIcons_.end()) {
        for (const auto &[known, name] : kRuleIconPictures)
            if (known == icon)
                shown = ruleIcons_.emplace(icon, ZZPictures::Pixmap(QLatin1String(name), kIconSize, scaler_->PictureRatio())).first;
        if (shown == ruleIcons_.end())
            return;
    }
    regel_->SetPicture(shown->second);
    regel_->show();
}

void TFormMain::SetSeatLabel(int seat, const QString &name)
{
    if (seat >= 1 && seat <= 4)
        aids_->SeatCaption(seat, name);
}

void TFormMain::SetRundeButton(int tag, const QString &caption)
{
    btnRunde_->setProperty("tag", tag);
    btnRunde_->setText(caption);
    // Armed by the person (the caption says so), the button stands out; the
    // computer's silent announcement and the disarmed button keep the plain look.
    btnRunde_->setStyleSheet(tag == 1 && caption.endsWith(QLatin1Char('!')) ? kRundeArmedStyle : QString());
    aids_->TableChanged();
}

void TFormMain::SetRundeButtonVisible(bool visible)
{
    btnRunde_->setVisible(visible);
}

void TFormMain::SetRundeButtonEnabled(bool enabled)
{
    btnRunde_->setEnabled(enabled);
}

void TFormMain::EnableMenu(MenuEntry entry, bool enabled)
{
    static const char *const names[] = {"MenuStarten", "MenuChat", "MenuZwerg"};
    if (QAction *action = Action(QLatin1String(names[static_cast<int>(entry)])))
        action->setEnabled(enabled);
    // "Starten" comes back at the end of every match.
    if (entry == MenuEntry::Starten && enabled)
        statusBar_->SetDemo(false);
}

// --- TableInterface: boxes and prompts -------------------------------------------------------

void TFormMain::ShowBox(int icon, const QString &text, const QList<QRect> &keepFree)
{
    QMessageBox box(static_cast<QMessageBox::Icon>(icon), kTitle, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    if (!keepFree.isEmpty() && screen()) {
        box.adjustSize();
        box.move(RefusalBox::Place(box.frameGeometry().size(), QRect(surface_->mapToGlobal(QPoint(0, 0)), surface_->size()),
                                   keepFree, screen()->availableGeometry()));
    }
    box.exec();
}

void TFormMain::ErrorBox(const QString &text)
{
    // During a single game a box names what is asked and leaves the discard pile and the hand in view.
    const TZZKarte *top = engine_->Phase == 2 ? engine_->DiscardPile().CardAt(0) : nullptr;
    if (!top || !isVisible()) {
        ShowBox(QMessageBox::Critical, text);
        return;
    }
    auto global = [this](const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    QRect hand = global(platz_[0]);
    for (int p = 1; p <= engine_->Hand(1).Count(); ++p)
        hand |= global(cards_[engine_->Hand(1).CardAt(p)->Index()]);
    const QString named =
        RefusalBox::Named(text, parts_.allgemein->CurrentSuitName(top->Suit),
                          parts_.allgemein->SubstituteNames(RefusalBox::ValueText(top->Value), false));
    ShowBox(QMessageBox::Critical, named, {global(platz_[4]) | global(cards_[top->Index()]), hand});
}

void TFormMain::InfoBox(const QString &text)
{
    ShowBox(QMessageBox::Information, text);
}

bool TFormMain::ConfirmBox(const QString &text)
{
    QMessageBox box(QMessageBox::Question, kTitle, text, QMessageBox::Ok | QMessageBox::Cancel, this);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // Closing the box or pressing Escape counts as Cancel and gives false.
    return box.exec() == QMessageBox::Ok;
}

bool TFormMain::AskPlay(const TZZKarte &card, bool rundeOffered, bool &runde)
{
    // Set before the early return, so the caller gets a defined value even without the window.
    runde = false;
    if (!windows_.sofort)
        return false;
    const bool lay = windows_.sofort->AskPlay(QPixmap::fromImage(cards_[card.Index()]->FacePicture()), rundeOffered);
    // Read after the question has been answered, since the window holds the choice made in it.
    runde = windows_.sofort->GetRunde();
    return lay;
}

int TFormMain::ChooseSuitDialog(int preselected)
{
    // Without the window a suit from 1 to 4 is kept and anything else becomes 1: 3 stays 3, while
    // 0 and 5 give 1.
    if (!windows_.farbe)
        return preselected < 1 || preselected > 4 ? 1 : preselected;
    QStringList names;
    for (int suit = 1; suit <= 4; ++suit)
        names << parts_.allgemein->CurrentSuitName(suit);
    return windows_.farbe->ChooseSuitDialog(preselected, parts_.allgemein->CardLibraryKind() == 1, names);
}

// --- TableInterface: results --------------------------------------------------------------

void TFormMain::SetInterimRow(int seat, const QString &name, std::optional<int> total)
{
    if (windows_.zwischenstand)
        windows_.zwischenstand->SetRow(seat, name, total);
}

bool TFormMain::ShowInterimResult()
{
    if (parts_.statistik)
        StatisticsFeed::GameEnded(*engine_, *parts_.statistik, *parts_.store);
    if (!windows_.zwischenstand)
        return true;
    windows_.zwischenstand->SetExtras(engine_->Players, ResultExtras::Places(engine_->Players, engine_->Totals),
                                      engine_->GamePoints);
    const bool client = engine_->GameMode == TZZEngine::Client;
    // Where this table runs the match, a single game that ended behind a
    // window of the person's (a question, an option dialog, the best list)
    // shows its result once that window is closed: on top of it the result
    // would take the click meant for the window. A client's result comes and
    // goes with its dealer's records, so it does not wait.
    if (!client)
        WaitForThePersonsWindows();
    return windows_.zwischenstand->ShowModal(client);
}

void TFormMain::WaitForThePersonsWindows()
{
    while (QApplication::activeModalWidget() && !closing_) {
        QEventLoop wait;
        QTimer::singleShot(TableTimings::kInterimWaitPollMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
}

void TFormMain::AddBestListResult(const QString &name, int points, int games)
{
    parts_.beste->AddResult(name, points, games);
    matchResultsOffered_ = true;
}

void TFormMain::ShowBestList()
{
    const bool matchEnded = std::exchange(matchResultsOffered_, false);
    if (matchEnded && parts_.statistik)
        StatisticsFeed::MatchEnded(*engine_, *parts_.statistik, *parts_.store);
    if (!windows_.beste)
        return;
    // At the end of a match the winner is named above the list.
    if (matchEnded) {
        QStringList names;
        for (int seat = 1; seat <= 4; ++seat)
            names << parts_.teilnehmer->GetName(seat);
        windows_.beste->SetHeadline(ResultExtras::WinnerLine(engine_->Players, engine_->Totals, names));
    }
    windows_.beste->ShowList();
}

// --- TableInterface: chat and network ----------------------------------------------------------

bool TFormMain::ChatOpen() const
{
    // False as long as SetWindows() has not created the network part.
    return net_ && net_->ChatOpen();
}

void TFormMain::OpenChat()
{
    // Opening and closing use the same menu call, so the state has to be tested first; otherwise a
    // second OpenChat() would close the chat again.
    if (net_ && !net_->ChatOpen())
        net_->MenuChatClick();
}

void TFormMain::CloseChat()
{
    if (net_ && net_->ChatOpen())
        net_->MenuChatClick();
}

void TFormMain::SendeSync(uint32_t)
{
    // The number passed by the engine is not used here; the network part sends without it.
    net_->Netz().SendeSync();
}

void TFormMain::SendeNeuePartie(int)
{
    net_->Netz().SendeNeuePartie();
}

void TFormMain::SendeAusteilen(int seat)
{
    net_->Netz().SendeAusteilen(seat);
}

void TFormMain::SendeIstDran(int seat, int ruleState)
{
    net_->Netz().SendeIstDran(seat, ruleState);
}

void TFormMain::SendeKarte(int seat, int suit, int value, int ruleState)
{
    net_->Netz().SendeKarte(seat, suit, value, ruleState);
}

void TFormMain::SendeZiehen(int seat, int ruleState, bool played, bool runde)
{
    net_->Netz().SendeZiehen(seat, ruleState, played, runde);
}

void TFormMain::CloseSession()
{
    net_->Netz().CloseSession();
}

// --- TableInterface: computer timer -----------------------------------------------------------

int TFormMain::ComputerTimerInterval() const
{
    // The setting counts tenths of a second: 5 gives 500 ms. Zero or less gives 1 ms, so the
    // computer's turn still comes from the timer and not from within the caller.
    const int delay = parts_.allgemein->ComputerDelay;
    return delay <= 0 ? 1 : delay * 100;
}

void TFormMain::StartComputerTimer()
{
    if (closing_)
        return;
    computerTimer_.start(ComputerTimerInterval());
}

void TFormMain::StopComputerTimer()
{
    computerTimer_.stop();
}

void TFormMain::ComputerTimerFired()
{
    // The game is at work (a card travels, a click or a record is handled):
    // the computer moves right after. A match command that waits for the
    // person's answer ("Wirklich abbrechen?") is no work of the game's: the
    // computer plays on behind its question.
    if (movesUnderWay_ > 0 || stepsUnderWay_ > commandsUnderWay_) {
        computerTimer_.start(TableTimings::kMoveFrameMs);
        return;
    }
    // Also behind a window the person opened: on a dealer the others' match
    // goes on (only the interim result waits for the window).
    RunStep([this] { engine_->TimerComputerTimer(); });
}
