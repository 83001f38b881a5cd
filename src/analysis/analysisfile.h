#pragma once

#include "app/klientstruct.h"
#include "app/datenbankform.h"

#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>

// The JSON record of one analysis, kept in the Tests folder and in the client's folder.
// The analysis lives under "00001", which sorts before every follow-up key, so readers
// that open the first top-level key find it.
namespace AnalysisFile {

// Entries without a picture of their own carry this one.
extern const QString fallbackPicture;

// "<yyyy_MM_dd___hh-mm-ss>___<Nachname>_<Vorname>___KElV_Analyse.json"; a number above 1
// goes before the suffix ("..._Anonym_Scan_2___KElV_Analyse.json") so that two analyses
// of the same second keep their own files.
QString fileName(const QDateTime& stamp, const KlientStruct& klient, int number = 1);

// Base64 of the picture's PNG bytes; empty for a null picture.
QString pngBase64(const QImage& picture);

struct Focus
{
    QString text;
    QPixmap picture; // null when no focus picture is shown
};

// The whole document: the results in list order, the analysed photo, the client and the focus.
QJsonObject build(const QList<DatenbankForm>& sortedList, const QImage& analysedImage, const KlientStruct& klient,
                  const Focus& focus, const QDateTime& datum);

// The document of build() as the indented JSON text that save() writes, byte for byte,
// made without passing the pictures through the JSON writer: they are most of the
// bytes of a large analysis. Empty when the text would pass 2 GB.
QByteArray toJson(const QList<DatenbankForm>& sortedList, const QImage& analysedImage, const KlientStruct& klient,
                  const Focus& focus, const QDateTime& datum);

// Writes `analysis` under the same free name into both folders (creating them) and returns
// that name; empty when the Tests copy could not be written. Each copy appears whole or
// not at all, and an existing file is never replaced. `errorText` says which copy failed
// and why; it stays untouched when both were written.
QString save(const QJsonObject& analysis, const QString& testsFolder, const QString& clientFolder,
             const QDateTime& stamp, const KlientStruct& klient, QString* errorText = nullptr);
// The same for a document already written out as indented JSON.
QString save(const QByteArray& json, const QString& testsFolder, const QString& clientFolder,
             const QDateTime& stamp, const KlientStruct& klient, QString* errorText = nullptr);

} // namespace AnalysisFile
