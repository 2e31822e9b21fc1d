// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <vector>

// The help pages (German HTML in the program's resources) and which page
// each help context opens.
namespace HelpPages
{

struct ContextPage
{
    int context;
    const char *page; // file name, with an anchor where the page has a section for it
};

// Every context that has a page of its own.
const std::vector<ContextPage> &Contexts();

// The page of context; a context without a page opens the nearest one below
// it in its group (the same hundred), and any other the contents.
QUrl UrlOf(int context);
// Whether context has a page of its own.
bool HasOwnPage(int context);

// The resource folder of the pages and their file names.
QString Folder();
QStringList PageFiles();
QUrl UrlOfPage(const QString &file);

} // namespace HelpPages
