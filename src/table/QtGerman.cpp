// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/QtGerman.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

bool InstallQtGerman()
{
    // Goes with the application object that owns it.
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt_de" gathers the catalogues of every Qt module.
    if (!translator->load(german, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    installed = translator;
    return true;
}
