/*
 * Shows the appearance values in three spin boxes and reports them back when OK is pressed. The
 * caller fills the boxes through the three setters before showing the dialog. On acceptance the
 * slot emits one signal per box with that box's current value, and a cancelled dialog emits
 * nothing.
 */
#include "app/erscheinungsbild.h"
#include "ui_erscheinungsbild.h"

#include <QDebug>

Erscheinungsbild::Erscheinungsbild(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::Erscheinungsbild)
{
    ui->setupUi(this);
    connect(ui->buttonBox_erscheinungsbild, &QDialogButtonBox::accepted, this,
            &Erscheinungsbild::on_buttonBox_erscheinungsbild_accepted);
    qDebug() << "erscheinungsbild gestartet.";
}

Erscheinungsbild::~Erscheinungsbild()
{
    // The form is made in the constructor and belongs to this dialog alone, so it goes with it.
    delete ui;
}

void Erscheinungsbild::setValueBreiteDatenbankBereich(int value)
{
    ui->spinBox_breiteDatenbankenBreich->setValue(value);
}

void Erscheinungsbild::setValueBreiteKonsole(int value)
{
    ui->spinBox_breiteKameraBereich->setValue(value);
}

void Erscheinungsbild::setValueMaximumResults(int value)
{
    ui->spinBox_maxResults->setValue(value);
}

void Erscheinungsbild::on_buttonBox_erscheinungsbild_accepted()
{
    // The three values go out in this order, each read at the moment OK is pressed.
    emit okayGedruecktDatenbankBereich(ui->spinBox_breiteDatenbankenBreich->value());
    emit okayGedruecktBreiteKonsole(ui->spinBox_breiteKameraBereich->value());
    emit okayGedruecktMaximumResults(ui->spinBox_maxResults->value());
}
