// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

// What is wrong with a help page: links to pages or anchors that do not
// exist, pictures that do not load, links that leave the help.
namespace HelpPageCheck
{

// Loads a help page into a text document, walks its text fragments and returns one line of text
// for each problem found; an empty list means the page passed. Links and pictures are resolved
// against the page's own address, then turned into paths that QFile and QImage can open, so
// qrc:/a.html is read as :/a.html. A link with an anchor has its target page loaded as well.
inline QString LocalPath(const QUrl &url)
{
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
}

// On failure the document is left untouched and the caller has to stop.
inline bool LoadPage(const QUrl &url, QTextDocument &document)
{
    QFile file(LocalPath(url));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return true;
}

template <typename Visit> void ForEachFragment(const QTextDocument &document, Visit visit)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            visit(it.fragment());
}

inline QSet<QString> Anchors(const QTextDocument &document)
{
    QSet<QString> names;
    ForEachFragment(document, [&](const QTextFragment &fragment) {
        for (const QString &name : fragment.charFormat().anchorNames())
            names.insert(name);
    });
    return names;
}

inline bool HasAnchor(const QUrl &url)
{
    // Without an anchor the page is not opened, so true does not mean that it exists; Problems
    // tests that separately.
    if (url.fragment().isEmpty())
        return true;
    QTextDocument target;
    return LoadPage(url, target) && Anchors(target).contains(url.fragment());
}

inline QStringList Problems(const QUrl &page)
{
    QTextDocument document;
    // A page that cannot be read yields this one problem, since nothing else can be checked.
    if (!LoadPage(page, document))
        return {QStringLiteral("page missing: ") + page.toString()};
    QStringList problems;
    if (document.metaInformation(QTextDocument::DocumentTitle).trimmed().isEmpty())
        problems << QStringLiteral("no title");
    ForEachFragment(document, [&](const QTextFragment &fragment) {
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            const QUrl picture = page.resolved(QUrl(format.toImageFormat().name()));
            if (QImage(LocalPath(picture)).isNull())
                problems << QStringLiteral("picture missing: ") + picture.toString();
        }
        // A named anchor is an anchor format too but has no href, so it is not taken for a link.
        if (format.isAnchor() && !format.anchorHref().isEmpty()) {
            const QUrl target = page.resolved(QUrl(format.anchorHref()));
            // The scheme is compared first, so that an outside address is never looked up as a
            // local file.
            if (target.scheme() != page.scheme())
                problems << QStringLiteral("link leaves the help: ") + target.toString();
            else if (!QFile::exists(LocalPath(target)) || !HasAnchor(target))
                problems << QStringLiteral("broken link: ") + target.toString();
        }
    });
    return problems;
}

} // namespace HelpPageCheck
