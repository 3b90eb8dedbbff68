#pragma once

class QCoreApplication;
class QLocale;

// Qt's own texts (the edit fields' context menu, standard buttons) in the language of `locale`,
// from the translations installed with Qt; nothing changes when none is installed for it.
void InstallQtTranslations(QCoreApplication& app, const QLocale& locale);
