#pragma once

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace KelvTest {

// While it lives, the program speaks German or English as the main window's choice of language
// makes it speak (its German catalogue installed or not), under the locale of the other language:
// a text that follows the locale, not the program's language, shows. holds() is false where the
// catalogue could not be installed.
class ProgramLanguage
{
public:
    explicit ProgramLanguage(bool german)
    {
        QLocale::setDefault(german ? QLocale(QLocale::English, QLocale::UnitedStates)
                                   : QLocale(QLocale::German, QLocale::Germany));
        if (german)
            m_holds = m_catalogue.load(QStringLiteral(":/kelv_en.qm")) && QCoreApplication::installTranslator(&m_catalogue);
    }
    ~ProgramLanguage()
    {
        QCoreApplication::removeTranslator(&m_catalogue);
        QLocale::setDefault(m_before);
    }
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

    bool holds() const { return m_holds; }

private:
    QLocale m_before;
    QTranslator m_catalogue;
    bool m_holds = true;
};

} // namespace KelvTest
