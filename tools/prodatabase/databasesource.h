#pragma once

#include "databases/ratedatabase.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One rate database as written in its readable text source.
struct DatabaseSource
{
    struct Row
    {
        RateRow values; // filename and bilder stay NULL here
        QString picture; // SVG file name in the pictures folder, or empty
        int pictureLine = 0;
    };

    QString table = QStringLiteral("main");
    Row admin;
    QList<Row> entries;

    // Parses the text of a source file. On failure returns false and sets error
    // to "<line>: <reason>".
    static bool parse(const QByteArray& data, DatabaseSource* source, QString* error);
};
