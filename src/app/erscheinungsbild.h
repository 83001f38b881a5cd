#pragma once

#include <QDialog>

namespace Ui {
class Erscheinungsbild;
}

// The appearance dialog: widths of the database and camera panels and the
// largest result count of the result slider. The main window keeps the values.
class Erscheinungsbild : public QDialog
{
    Q_OBJECT

public:
    explicit Erscheinungsbild(QWidget* parent = nullptr);
    ~Erscheinungsbild() override;

    void setValueBreiteDatenbankBereich(int value);
    void setValueBreiteKonsole(int value);
    void setValueMaximumResults(int value);

signals:
    void okayGedruecktDatenbankBereich(int breiteDatenbankBereich);
    void okayGedruecktBreiteKonsole(int breiteKonsole);
    void okayGedruecktMaximumResults(int maximumResults);

private slots:
    void on_buttonBox_erscheinungsbild_accepted();

private:
    Ui::Erscheinungsbild* ui;
};
