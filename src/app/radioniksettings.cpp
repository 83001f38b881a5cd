/*
 * Shows the directive in the text box, sends its plain text through signal_direktiveTextAccepted
 * on accept, and lets the push button reset the box to the stored default.
 */
#include "app/radioniksettings.h"
#include "ui_radioniksettings.h"

RadionikSettings::RadionikSettings(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::RadionikSettings)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &RadionikSettings::on_buttonBox_accepted);
    connect(ui->pushButton, &QPushButton::clicked, this, &RadionikSettings::on_pushButton_clicked);
}

RadionikSettings::~RadionikSettings()
{
    delete ui;
}

void RadionikSettings::setDirective(QString text)
{
    // setText shows text that looks like rich text as rich text, any other as plain text.
    ui->textEdit->setText(text);
}

void RadionikSettings::setDefaultDirective(QString text)
{
    defaultDirective = text;
}

void RadionikSettings::on_buttonBox_accepted()
{
    // toPlainText drops any rich-text formatting that setDirective showed.
    emit signal_direktiveTextAccepted(ui->textEdit->toPlainText());
    close();
}

void RadionikSettings::on_pushButton_clicked()
{
    ui->textEdit->clear();
    // Until setDefaultDirective is called the default is empty, so the button only clears the box.
    ui->textEdit->setPlainText(defaultDirective);
}
