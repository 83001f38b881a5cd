/*
 * Reads a number range, the texts before and after each number, and a database name from the form,
 * then refuses a bad range or an empty name with a message. It writes nothing itself: it emits
 * either the range or a ready list of entry texts, and a receiver makes the database. The help
 * button and the reject path only inform the user or close the dialog.
 */
#include "nummerngenerator.h"

#include "app/messagebox.h"
#include "databases/numberdatabase.h"
#include "ui_nummerngenerator.h"

#include <QMetaMethod>

namespace {

// A message box with no parent, no icon and no title.
void inform(const QString& text)
{
    MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), text);
}

} // namespace

NummernGenerator::NummernGenerator(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::NummernGenerator)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &NummernGenerator::on_buttonBox_accepted);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &NummernGenerator::on_buttonBox_rejected);
    connect(ui->pushButton_help, &QPushButton::clicked, this, &NummernGenerator::on_pushButton_help_clicked);
}

NummernGenerator::~NummernGenerator()
{
    delete ui;
}

// Runs after the form's own connection has accepted and hidden the dialog.
void NummernGenerator::on_buttonBox_accepted()
{
    const int begin = ui->spinBox_numbers_begin->value();
    const int end = ui->spinBox_numbers_end->value();
    // The limits are 0 to 10,000,000, and end must lie above begin, so begin 5 with end 5 is
    // refused as a wrong range.
    if (!NumberDatabase::isRangeValid(begin, end)) {
        inform(tr("Wrong range."));
        return;
    }
    const QString name = ui->lineEdit_db_name->text();
    if (name.isEmpty()) {
        inform(tr("Please type database name."));
        return;
    }
    // The fields are set in order: begin, end, text before, text after.
    const NumberRange range{begin, end, ui->lineEdit_textPreNumber->text(), ui->lineEdit_textPostNumber->text()};
    // The list is made only for a receiver that takes no range.
    if (isSignalConnected(QMetaMethod::fromSignal(&NummernGenerator::signal_numbersRequested)))
        emit signal_numbersRequested(range, name);
    else
        emit signal_calculationOfNumbersReady(NumberDatabase::entryTexts(begin, end, range.textPre, range.textPost),
                                              name);
}

void NummernGenerator::on_buttonBox_rejected()
{
    // Closes the dialog when the user rejects it.
    close();
}

void NummernGenerator::on_pushButton_help_clicked()
{
    // Shows the help text in the same untitled box.
    inform(tr("The number generator generates a consecutive number of numbers into a database.\n\n Starting with "
              "number x to number y.\nField of application:\n\n-numbered lists\n-page numbers in books e.g. 56 to "
              "89\n-rate lists or books\n-distance information\n-weight\n-means of payment e.g. How much should I "
              "spend? \n\nThis way you don't need to enter these values manually into the database.\nIn the analysis "
              "you get the resonant values from the system and then you have to look them up.\n"));
}
