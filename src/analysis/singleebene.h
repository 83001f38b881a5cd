#pragma once

#include "app/singleebenestruct.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// The editing block of one level system in the level-system editor: name,
// description, a save and a delete button, and one row (name, colour) per level.
class SingleEbene : public QWidget
{
    Q_OBJECT

public:
    explicit SingleEbene(QWidget* parent = nullptr);

    // Fills the block from a system; a level's colour caption that names a valid
    // colour also colours its button.
    void setEbenenSystem(const SingleEbeneStruct& system);

    // The block as a system: its fields and every level row, empty ones included.
    SingleEbeneStruct ebenenSystem() const;

    // The file the block was read from or last saved to (empty for a new block) and the
    // system's name then; a block that keeps that name is saved back to that file.
    void setHerkunft(const QString& datei, const QString& name);
    QString quellDatei() const { return m_quellDatei; }
    QString geladenerName() const { return m_geladenerName; }

signals:
    void signalButtonDeleteClicked(SingleEbene* single);
    void somethingChangedInSingleEbene();
    void editorBitteSpeichern();

public slots:
    void pushButtonEbenePlusPressed();
    void emitSignalButtonDeleteClicked();
    void colorButtonClicked(QPushButton* button);

private:
    QLineEdit* lineEdit_name = nullptr;
    QTextEdit* textEdit_beschreibung = nullptr;
    QPushButton* pushButton_save = nullptr;
    QPushButton* pushButton_delete = nullptr;
    QVBoxLayout* ebenenLayout = nullptr;
    QList<QPair<QLineEdit*, QPushButton*>> zeilen;
    QString m_quellDatei;
    QString m_geladenerName;
};
