#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Takeover of components": offers the parts of a result as ticked check boxes and
// reports the ticked ones on Ok. It knows nothing of results; the caller supplies
// the names and interprets the list. The caller builds it in this order: construct,
// connect the signal, createListWidget, createButtonBox, createLayout,
// createConnections, show.
class CustomDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CustomDialog(QWidget* parent = nullptr);
    ~CustomDialog() override;

    void createListWidget(QStringList components);
    void createButtonBox();
    void createLayout();
    void createConnections();

    // The texts of the ticked items, top to bottom.
    QStringList checkedComponents() const;

signals:
    void signal_listComponentsForPrint(QStringList componentsList);

public slots:
    void highlightChecked(QListWidgetItem* item);
    void save();

private:
    QListWidget* widget = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QGroupBox* viewBox = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
};
