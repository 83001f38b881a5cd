/*
 * Builds the component picker in stages that share the member pointers: createListWidget fills a
 * list with ticked, checkable items, and createButtonBox makes the group box and the Ok and Abort
 * buttons. createLayout puts them into the dialog's layout, and createConnections wires ticking to
 * the highlight and the buttons to save and close. Each stage relies on the pointers set by the
 * ones before it. Ok sends the ticked names through the signal and then closes.
 */
#include "customdialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CustomDialog::CustomDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Takeover of components"));
}

// The list, the group box and the button box belong to the dialog once they sit in its layout;
// before createLayout they have no parent and are released here.
CustomDialog::~CustomDialog()
{
    if (widget && !widget->parent())
        delete widget;
    if (viewBox && !viewBox->parent())
        delete viewBox;
    if (buttonBox && !buttonBox->parent())
        delete buttonBox;
}

void CustomDialog::createListWidget(QStringList components)
{
    // The list has no parent until createLayout puts it into the group box's layout.
    widget = new QListWidget;
    widget->addItems(components);
    for (int i = 0; i < widget->count(); ++i) {
        QListWidgetItem* item = widget->item(i);
        // Every item starts ticked, so checkedComponents returns every name unless the user
        // unticks some.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void CustomDialog::createButtonBox()
{
    viewBox = new QGroupBox(tr("Required components"));
    buttonBox = new QDialogButtonBox;
    saveButton = buttonBox->addButton(QDialogButtonBox::Ok);
    closeButton = buttonBox->addButton(QDialogButtonBox::Abort);
}

void CustomDialog::createLayout()
{
    auto* viewLayout = new QVBoxLayout;
    viewLayout->addWidget(widget);
    viewBox->setLayout(viewLayout);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->addWidget(buttonBox);

    auto* mainLayout = new QVBoxLayout;
    mainLayout->addWidget(viewBox);
    mainLayout->addLayout(horizontalLayout);
    setLayout(mainLayout);
}

void CustomDialog::createConnections()
{
    // Connected only after the items were ticked, so the initial ticks raise no highlight; only
    // items the user toggles get coloured.
    connect(widget, &QListWidget::itemChanged, this, &CustomDialog::highlightChecked);
    connect(saveButton, &QPushButton::clicked, this, &CustomDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &CustomDialog::close);
}

void CustomDialog::highlightChecked(QListWidgetItem* item)
{
    // Ticked items get a light blue background, unticked ones white.
    const QColor colour(item->checkState() == Qt::Checked ? QStringLiteral("#BFDEEF") : QStringLiteral("#ffffff"));
    // Setting the background raises itemChanged again; an unchanged value raises nothing more.
    if (item->background() != QBrush(colour))
        item->setBackground(colour);
}

QStringList CustomDialog::checkedComponents() const
{
    QStringList list;
    // The null check lets this run before createListWidget and return an empty list.
    for (int i = 0; widget && i < widget->count(); ++i) {
        if (widget->item(i)->checkState() == Qt::Checked)
            list << widget->item(i)->text();
    }
    return list;
}

void CustomDialog::save()
{
    emit signal_listComponentsForPrint(checkedComponents());
    close();
}
