#pragma once

#include "broadcasts/animationszeile.h"

#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>

// One row of a composer table or of a stored table. A row read from a table is
// checked (2), a row read from a file is unchecked (0).
struct ZeilenForm
{
    int checkState = 0;
    QPixmap picture;
    QString text;
    QString rate;
};

Q_DECLARE_METATYPE(ZeilenForm)
