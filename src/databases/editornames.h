#pragma once

#include <QCoreApplication>
#include <QString>

// Turns a database name the user typed (or took from a workbook's file name)
// into the file name it is stored under, refusing names that would leave the
// databases folder or hide the file.
class EditorNames
{
    Q_DECLARE_TR_FUNCTIONS(EditorNames)

public:
    // "<name>.pro", with ".pro" added only when the name does not end in it yet;
    // empty when the name is empty or contains "/", "\", ".." or a control character.
    static QString databaseFileName(const QString& name);
    // The file in the folder, or empty when the name is refused.
    static QString databasePath(const QString& folder, const QString& name);
    // What the user is told when a name is refused.
    static QString refusalText();
};
