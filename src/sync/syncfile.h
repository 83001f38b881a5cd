#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// One file of a synchronisation listing, passed by value between the window and the queues.
struct SyncFile
{
    QString unusedText1;
    QString created;      // left empty: nothing reads a file's birth time, and the listing saves its cost
    QString lastModified; // "yyyy-MM-dd hh:mm:ss", local time
    QString unusedText2;
    QString fileName;     // name with suffix, no folder: the key of every match
    QString baseName;     // the name up to its first dot
    int unusedNumber = 0;
    QByteArray data;      // the file's bytes for an upload
    QString unusedText3;
    QString action;       // which table of the window lists the record
    QString location;     // translated "Cloud", "Local" or "Cloud / Local"
    QString comparison;   // translated comparison text
    QString kindLabel;    // translated "Analysis", "Database", "Broadcast" or "archive"
    QString type;         // the server's classification of a listed file
    QString path;         // server path for server files, absolute path for local files
};

Q_DECLARE_METATYPE(SyncFile)
