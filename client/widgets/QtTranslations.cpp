/*
 * Loads Qt's qtbase translation for the locale from Qt's translations path and installs it; when
 * loading fails, the unique_ptr frees it and nothing is installed.
 */
#include "widgets/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

void InstallQtTranslations(QCoreApplication& app, const QLocale& locale)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // The application owns it and uses it until it ends.
    translator->setParent(&app);
    // release() leaves deletion to the parent set above.
    app.installTranslator(translator.release());
}
