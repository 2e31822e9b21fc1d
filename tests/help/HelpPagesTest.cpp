// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPages.h"
#include "help/TZZHelpWindow.h"
#include "platform/HelpRequest.h"
#include "HelpPageCheck.h"

#include <QListWidget>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

// Checks the help's pages, the mapping from context numbers to pages, the page checker itself and
// the search in the help window. Pages come from HelpPages as file names or context numbers and
// are turned into addresses, which are then either checked by HelpPageCheck or opened in a window.
// The checker is tried on two small pages written to a temporary directory, so its findings are
// known beforehand.
TEST(HelpPagesTest, EveryPageHasATitleAndNoBrokenLinkOrMissingPicture)
{
    const QStringList files = HelpPages::PageFiles();
    // Without a lower bound an empty list would let the loop pass unseen.
    ASSERT_GE(files.size(), 15);
    for (const QString &file : files)
        EXPECT_EQ(HelpPageCheck::Problems(HelpPages::UrlOfPage(file)), QStringList()) << file.toStdString();
}

TEST(HelpPagesTest, EveryContextOpensAPageWithItsSection)
{
    TZZHelpWindow help;
    for (const HelpPages::ContextPage &entry : HelpPages::Contexts()) {
        const QUrl url = HelpPages::UrlOf(entry.context);
        // HasAnchor is also true for an address without an anchor, so the checks after Open show
        // that the page really has a title and text.
        EXPECT_TRUE(HelpPageCheck::HasAnchor(url)) << entry.context << " " << entry.page;
        help.Open(url);
        EXPECT_EQ(help.Browser()->source(), url) << entry.context;
        EXPECT_FALSE(help.PageTitle().trimmed().isEmpty()) << entry.context;
        EXPECT_FALSE(help.Browser()->toPlainText().trimmed().isEmpty()) << entry.context;
    }
}

// A number without a page falls back to the nearest lower one in the same hundred: 1135 opens
// 1132. 1100 has none at or below it in its hundred and ends at the contents, 1000, as do numbers
// out of range.
TEST(HelpPagesTest, AContextWithoutAPageOpensTheNearestOne)
{
    const struct {
        int context;
        int opens;
    } cases[] = {
        {1131, 1131}, // its own
        {1135, 1132}, // the nearest below in its hundred
        {1260, 1252}, {1119, 1112}, {1025, 1022},
        {1100, 1000}, // nothing below it in its hundred: the contents
        {0, 1000},    {-5, 1000}, {99999, 1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HelpPages::UrlOf(c.context), HelpPages::UrlOf(c.opens)) << c.context;
    EXPECT_TRUE(HelpPages::HasOwnPage(1230));
    EXPECT_FALSE(HelpPages::HasOwnPage(1135));
}

TEST(HelpPagesTest, TheCheckFindsBrokenLinksMissingPicturesAndOutsideLinks)
{
    QTemporaryDir dir;
    QFile other(dir.filePath(QStringLiteral("b.html")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<html><head><title>B</title></head><body><p><a name=\"da\"></a>Text</p></body></html>");
    // Closing flushes the text to disk before the checker reads it.
    other.close();
    QFile page(dir.filePath(QStringLiteral("a.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p><a href=\"b.html#da\">gut</a> <a href=\"b.html#weg\">Anker fehlt</a> "
               "<a href=\"c.html\">Seite fehlt</a> <a href=\"https://example.org/\">draussen</a> "
               "<img src=\"fehlt.png\"></p></body></html>");
    page.close();
    const QStringList problems = HelpPageCheck::Problems(QUrl::fromLocalFile(page.fileName()));
    // One missing title, one missing anchor, one missing page, one outside link and one missing
    // picture make five; the good link to b.html#da adds none.
    ASSERT_EQ(problems.size(), 5) << problems.join(QLatin1Char('\n')).toStdString();
    // The title is tested before the fragments, so its problem comes first; the others are found
    // by their text.
    EXPECT_EQ(problems[0], QStringLiteral("no title"));
    EXPECT_TRUE(problems.filter(QStringLiteral("b.html#weg")).size() == 1);
    EXPECT_TRUE(problems.filter(QStringLiteral("c.html")).size() == 1);
    EXPECT_TRUE(problems.filter(QStringLiteral("leaves")).size() == 1);
    EXPECT_TRUE(problems.filter(QStringLiteral("fehlt.png")).size() == 1);
}

TEST(HelpPagesTest, SearchFindsPagesByTitleAndByText)
{
    TZZHelpWindow help;
    help.show();
    auto *search = help.findChild<QLineEdit *>(QStringLiteral("HelpSearch"));
    auto *list = help.findChild<QListWidget *>(QStringLiteral("HelpPages"));
    ASSERT_TRUE(search && list);
    EXPECT_EQ(list->count(), HelpPages::PageFiles().size());
    // The file name is kept in the item's user data, apart from the text shown in the list.
    const auto titles = [list] {
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->data(Qt::UserRole).toString();
        return shown;
    };
    search->setText(QStringLiteral("netzwerk"));
    EXPECT_TRUE(titles().contains(QStringLiteral("netzwerk.html")));
    // Two words at once: the network page matches them, the debug page does not.
    search->setText(QStringLiteral("9799 firewall"));
    EXPECT_TRUE(titles().contains(QStringLiteral("netzwerk.html")));
    EXPECT_FALSE(titles().contains(QStringLiteral("debug.html")));
    search->setText(QStringLiteral("qxzvw"));
    EXPECT_EQ(list->count(), 0);
    // The last search left the list empty, so it must be refilled before its first item is used.
    search->clear();
    // Emits the list's signal directly, without a mouse.
    list->itemClicked(list->item(0));
    EXPECT_EQ(help.Browser()->source(), HelpPages::UrlOfPage(list->item(0)->data(Qt::UserRole).toString()));
}
