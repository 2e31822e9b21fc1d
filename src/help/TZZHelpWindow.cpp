// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/TZZHelpWindow.h"

#include "help/HelpPages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace
{
// Shows the help pages in a text browser beside a list that a search field filters. The pages are
// read once, when the window is first shown, and searches run on that copy in memory. The toolbar,
// the list and ShowContext() choose pages through Open(), while links and the history act inside
// the browser; the caption follows the browser in either case. To stay usable while a modal dialog
// is up, the window attaches itself to that dialog, both when help is requested and when a dialog
// blocks it.
const QString kCaption = QStringLiteral("Zib Zib – Hilfe");
}

TZZHelpWindow::TZZHelpWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kCaption);
    // Wide enough for a screenshot of the table (632 pixels) beside the page list.
    // Never larger than the screen it opens on (a small or strongly scaled screen).
    QSize size(920, 640);
    // Each dimension is capped separately: an available area of 1000 x 700 gives 900 x 630.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(size);
    HelpRequest::Attach(this, HelpContext::HilfeVerwenden);

    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Links between pages are followed in the browser itself; links to outside addresses are not
    // handed to the desktop.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    auto *side = new QWidget;
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    auto *searchLabel = new QLabel(QStringLiteral("&Suchen:"));
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("HelpSearch"));
    search_->setPlaceholderText(QStringLiteral("Suchbegriff"));
    search_->setClearButtonEnabled(true);
    searchLabel->setBuddy(search_);
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("HelpPages"));
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(search_);
    sideLayout->addWidget(list_, 1);

    auto *splitter = new QSplitter;
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    // Extra width goes to the browser pane; the two start sizes add up to the default width of
    // 920.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 720});
    setCentralWidget(splitter);

    QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setMovable(false);
    QAction *inhalt = bar->addAction(QStringLiteral("&Inhalt"), this,
                                     [this] { Open(HelpPages::UrlOf(HelpContext::Inhalt)); });
    inhalt->setObjectName(QStringLiteral("HelpInhalt"));
    QAction *back = bar->addAction(QStringLiteral("&Zurück"), browser_, &QTextBrowser::backward);
    back->setObjectName(QStringLiteral("HelpZurueck"));
    back->setShortcut(QKeySequence::Back);
    // There is no history yet; from here on the browser's availability signals connected below
    // switch both actions.
    back->setEnabled(false);
    QAction *forward = bar->addAction(QStringLiteral("&Vor"), browser_, &QTextBrowser::forward);
    forward->setObjectName(QStringLiteral("HelpVor"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction *usage = bar->addAction(QStringLiteral("&Hilfe verwenden"), this,
                                    [this] { Open(HelpPages::UrlOf(HelpContext::HilfeVerwenden)); });
    usage->setObjectName(QStringLiteral("HelpVerwenden"));
    auto *closing = new QAction(this);
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence::Close});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    // The action is in no menu or toolbar, so it must be added to the window for its shortcuts to
    // work.
    addAction(closing);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // Links, back and forward change the page without passing through Open(), so the caption hangs
    // on this signal.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { UpdateTitle(); });

    connect(search_, &QLineEdit::textChanged, this, &TZZHelpWindow::Search);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        Open(HelpPages::UrlOfPage(item->data(Qt::UserRole).toString()));
    });
    // Activation covers the Enter key; this makes a single click enough where the desktop
    // activates items by double click.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        Open(HelpPages::UrlOfPage(item->data(Qt::UserRole).toString()));
    });
}

void TZZHelpWindow::showEvent(QShowEvent *event)
{
    LoadPageList();
    QMainWindow::showEvent(event);
}

void TZZHelpWindow::LoadPageList()
{
    // Later shows reuse the pages; if none could be read, the next show tries again.
    if (!pages_.empty())
        return;
    for (const QString &file : HelpPages::PageFiles()) {
        QFile source(HelpPages::Folder() + QLatin1Char('/') + file);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        QTextDocument document;
        // The document serves only as a parser: it yields the title and the text without tags, so
        // a search does not match markup.
        document.setHtml(QString::fromUtf8(source.readAll()));
        QString title = document.metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty())
            title = file;
        pages_.push_back({file, title, document.toPlainText().toLower()});
    }
    std::sort(pages_.begin(), pages_.end(), [](const Page &a, const Page &b) {
        return QString::localeAwareCompare(a.title, b.title) < 0;
    });
    // An empty search matches every page and so fills the list.
    Search(QString());
}

void TZZHelpWindow::Search(const QString &words)
{
    // Every word must occur in the title or the text, as part of a word too: "karte zieh" finds a
    // page with "Karten" in its title and "ziehen" in its text.
    const QStringList wanted = words.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list_->clear();
    for (const Page &page : pages_) {
        const QString title = page.title.toLower();
        const bool found = std::all_of(wanted.begin(), wanted.end(), [&](const QString &word) {
            return title.contains(word) || page.text.contains(word);
        });
        if (!found)
            continue;
        // Constructing the item with list_ appends it and gives the list ownership; clear() above
        // deletes the items of the previous search.
        auto *item = new QListWidgetItem(page.title, list_);
        item->setData(Qt::UserRole, page.file);
    }
}

void TZZHelpWindow::Open(const QUrl &url)
{
    browser_->setSource(url);
}

QString TZZHelpWindow::PageTitle() const
{
    return browser_->documentTitle();
}

void TZZHelpWindow::UpdateTitle()
{
    const QString title = PageTitle();
    setWindowTitle(title.isEmpty() ? kCaption : kCaption + QStringLiteral(": ") + title);
}

void TZZHelpWindow::ShowContext(int context)
{
    Open(HelpPages::UrlOf(context));
    // Done before show(), so the window already belongs to the dialog when it appears.
    StandBesideModal();
    show();
    raise();
    activateWindow();
}

void TZZHelpWindow::StandBesideModal()
{
    // A modal dialog blocks every other window; as a transient of the dialog
    // the help window stays usable beside it, as the help of a dialog must.
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == this || !modal->windowHandle())
        return;
    // Forces the native window into being; before the first show windowHandle() would otherwise be
    // null.
    winId();
    windowHandle()->setTransientParent(modal->windowHandle());
}

bool TZZHelpWindow::event(QEvent *event)
{
    // Also when the help was open before the dialog (a message box that opens
    // again after its help button).
    if (event->type() == QEvent::WindowBlocked)
        StandBesideModal();
    return QMainWindow::event(event);
}

void TZZHelpWindow::CloseHelp()
{
    close();
}
