#pragma once

// The state that lives for the whole run and that the windows share.

#include "app/klientstruct.h"
#include "app/datenbankform.h"

#include <QCameraInfo>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Camera menus and buttons carry the device they stand for as item data.
Q_DECLARE_METATYPE(QCameraInfo)

class Senden;
class Klient;
class Editor;
class TextEdit;
class TestWiederholung;

extern QString httpModus;
extern QString aktuelleSprache;
extern QString actualSkin;
extern QString hintergrundBild;
extern QString colorStyleCentralwidget;
extern QString colorStylelistWidgetResult;
extern QString colorStylewidget;
extern QString menuBarStyle;
extern QString analyseOrZauberstabOrResonanzAnalyse;
extern QCameraInfo aktuelleKamera;
extern KlientStruct KlientAktuellCamera;
extern QList<KlientStruct> clientsList;
extern QString client4PrintString;
extern QString accountKey;
extern QStringList potenzen;
extern QList<DatenbankForm> resultList;
extern QList<DatenbankForm> sendeListe;
extern QString resultsForSave;
extern QImage letztesBildVonCamera;
extern SingleEbeneStruct aktuellesEbenenSystem;
extern int anzahlResultateFuerTestWiederholung;
extern Senden* aktuellesSenden;
extern QList<Senden*> sendenListe;
extern QList<Klient*> klientListe;
extern QList<Editor*> editorListe;
extern QList<TextEdit*> textEditListe;
extern QList<TestWiederholung*> testWiederholungListe;
extern bool syncSetting_onOff;
extern bool syncSetting_manual;
extern bool syncSetting_atStart;
extern bool syncSetting_databases;
extern bool syncSetting_analyzes;
extern bool syncSetting_sendings;

// Resource folder of the text editor's tool bar pictures.
extern const QString rsrcPath;
