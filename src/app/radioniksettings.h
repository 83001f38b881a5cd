#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class RadionikSettings;
}

// The directive editor: edits the directive text that broadcasts carry and can
// put the built-in text back. The main window stores the saved text.
class RadionikSettings : public QDialog
{
    Q_OBJECT

public:
    explicit RadionikSettings(QWidget* parent = nullptr);
    ~RadionikSettings() override;

    void setDirective(QString text);
    void setDefaultDirective(QString text);

signals:
    void signal_direktiveTextAccepted(QString text);

private slots:
    void on_buttonBox_accepted();
    void on_pushButton_clicked();

private:
    Ui::RadionikSettings* ui;
    QString defaultDirective;
};
