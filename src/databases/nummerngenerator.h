#pragma once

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
    void signal_calculationOfNumbersReady(QStringList numberList, QString databaseName);

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_pushButton_help_clicked();

private:
    Ui::NummernGenerator* ui;
};
