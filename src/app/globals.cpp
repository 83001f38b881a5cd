/*
 * Defines the run-wide values declared in globals.h with their starting values. The language
 * starts as German and the background as the standard picture from the resources. Synchronisation
 * starts switched on, run at start and for databases, analyses and sendings, with manual off.
 * There is no current sending at first.
 */
#include "globals.h"

QString httpModus = QStringLiteral("modus1");
QString aktuelleSprache = QStringLiteral("deutsch");
QString actualSkin;
QString hintergrundBild = QStringLiteral(":/Hintergrund_Standard.jpg");
QString colorStyleCentralwidget;
QString colorStylelistWidgetResult;
QString colorStylewidget;
QString menuBarStyle;
// The mode starts as the text "NULL", not as an empty string.
QString analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("NULL");
QCameraInfo aktuelleKamera;
KlientStruct KlientAktuellCamera;
QList<KlientStruct> clientsList;
QString client4PrintString;
QString accountKey;
QStringList potenzen;
QList<DatenbankForm> resultList;
QList<DatenbankForm> sendeListe;
QString resultsForSave;
QImage letztesBildVonCamera;
SingleEbeneStruct aktuellesEbenenSystem;
int anzahlResultateFuerTestWiederholung = 0;
Senden* aktuellesSenden = nullptr;
QList<Senden*> sendenListe;
QList<Klient*> klientListe;
QList<Editor*> editorListe;
QList<TextEdit*> textEditListe;
QList<TestWiederholung*> testWiederholungListe;
bool syncSetting_onOff = true;
bool syncSetting_manual = false;
bool syncSetting_atStart = true;
bool syncSetting_databases = true;
bool syncSetting_analyzes = true;
bool syncSetting_sendings = true;

const QString rsrcPath = QStringLiteral(":/images/win");
