/*
 * Makes Brazilian Portuguese the default locale and installs Qt's own translated texts on the
 * application, once.
 */
#include "host/erphost/Idioma.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace host {

bool carregaPortugues(QApplication& app) {
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QTranslator* qt = nullptr;
    if (qt) return true;
    auto* t = new QTranslator(&app);
    if (!t->load(brasil, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    app.installTranslator(t);
    // Remembered only after a successful load, so a failed call can be repeated.
    qt = t;
    return true;
}

}  // namespace host
