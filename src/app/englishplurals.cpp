#include "englishplurals.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QTranslator>

namespace EnglishPlurals {

void install()
{
    // Made with the application object and ended with it.
    static QPointer<QTranslator> plurals;
    if (plurals)
        return;
    plurals = new QTranslator(QCoreApplication::instance());
    if (!plurals->load(QStringLiteral(":/kelv_plurals_en.qm")))
        qWarning() << "The English plural forms are not available.";
    QCoreApplication::installTranslator(plurals);
}

} // namespace EnglishPlurals
