#pragma once

#include "databases/numberdatabase.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace Ui {
class NummernGenerator;
}

// Asks for a database name, a range of numbers and the texts around each number,
// and hands the entry texts on to whoever writes the database.
class NummernGenerator : public QDialog
{
    Q_OBJECT

public:
    explicit NummernGenerator(QWidget* parent = nullptr);
    ~NummernGenerator() override;

signals:
    // The entries as one list, for a receiver that takes no range: ten million
    // texts take more than a gigabyte.
    void signal_calculationOfNumbersReady(QStringList numberList, QString databaseName);
    // The same run as a range, whose entries are made while they are written;
    // emitted instead of the list when anything takes it.
    void signal_numbersRequested(NumberRange range, QString databaseName);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_pushButton_help_clicked();

private:
    Ui::NummernGenerator* ui;
};
