/*
 * Builds one editable device row and reports its edits: a finished name edit, a toggled flag, a
 * new rate or a new picture each end in somethingChangedInsingleDevice, while the delete button
 * hands the row itself out so its owner can remove it. The rate button drives ratenGenerator,
 * starting it on press and writing its result on release. Pictures come from a file or from a
 * CaptureRequest, and around a capture the row asks for the main camera to be switched off and
 * back on. setDevice fills the widgets without raising the change signal.
 */
#include "composer/singledevice.h"

#include "app/filedialog.h"
#include "capture/capturerequest.h"
#include "widgets/clickablelabel.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

SingleDevice::SingleDevice(QWidget* parent)
    : QWidget(parent)
{
    const QFont font14(QStringLiteral("Roboto"), 14);
    lineEditName = new QLineEdit(this);
    lineEditName->setPlaceholderText(QStringLiteral("Name of device"));
    lineEditName->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lineEditName->setMinimumSize(150, 30);
    lineEditName->setMaximumHeight(40);
    lineEditName->setFont(font14);
    pushButtonRate = new QPushButton(QStringLiteral("Rate"), this);
    pushButtonRate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pushButtonRate->setFont(font14);
    checkBoxInput = new QCheckBox(QStringLiteral("Input"), this);
    checkBoxOutput = new QCheckBox(QStringLiteral("Output"), this);
    checkBoxAmplifier = new QCheckBox(QStringLiteral("Amplifier"), this);
    for (QCheckBox* box : {checkBoxInput, checkBoxOutput, checkBoxAmplifier})
        box->setFont(QFont(QStringLiteral("Roboto"), 12));
    pushButtonDelete = new QPushButton(tr("delete"), this);
    pushButtonDelete->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    pushButtonDelete->setFont(font14);
    pictureLabel = new ClickableLabel(this);
    pictureLabel->setMaximumSize(200, 200);
    pictureLabel->setFont(font14);
    pictureLabel->setScaledContents(true);
    // The built-in picture is shown until setDevice or the user sets another, and it is also kept
    // in builtInPicture.
    builtInPicture = QPixmap(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_2.png"));
    pictureLabel->setPixmap(builtInPicture);
    ratenGenerator = new RatenGenerator(this);

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(18);
    column->addWidget(lineEditName);
    column->addWidget(checkBoxInput);
    column->addWidget(checkBoxOutput);
    column->addWidget(checkBoxAmplifier);
    column->addWidget(pushButtonRate);
    column->addWidget(pushButtonDelete);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(9);
    layout->addWidget(pictureLabel);
    layout->addLayout(column);

    connect(lineEditName, &QLineEdit::editingFinished, this, &SingleDevice::somethingChanged_pleaseSave);
    connect(pushButtonRate, &QPushButton::pressed, this, &SingleDevice::pushButtonPressed);
    connect(pushButtonRate, &QPushButton::released, this, &SingleDevice::pushButtonReleased);
    // QPushButton emits released before clicked, so the new rate text is already on the button
    // when the change is reported.
    connect(pushButtonRate, &QPushButton::clicked, this, &SingleDevice::somethingChanged_pleaseSave);
    for (QCheckBox* box : {checkBoxInput, checkBoxOutput, checkBoxAmplifier})
        connect(box, &QCheckBox::stateChanged, this, &SingleDevice::somethingChanged_pleaseSave);
    connect(pushButtonDelete, &QPushButton::clicked, this, &SingleDevice::emitSignalButtonDeleteClicked);
    connect(pictureLabel, &ClickableLabel::newPixmapLoaded, this, &SingleDevice::somethingChanged_pleaseSave);
    connect(pictureLabel, &ClickableLabel::clicked, this, &SingleDevice::labelClicked);
}

SingleDevice::~SingleDevice()
{
    // A row deleted during its capture: the capture window goes with it, the main camera comes back.
    CaptureRequest::endAll(this);
}

SingleDeviceStruct SingleDevice::getSingleDeviceStruct() const
{
    SingleDeviceStruct device;
    // Qt::ReturnByValue gives the label's pixmap as a value, null if the label has none.
    device.picture = pictureLabel->pixmap(Qt::ReturnByValue);
    device.name = lineEditName->text();
    device.input = checkBoxInput->isChecked();
    device.output = checkBoxOutput->isChecked();
    device.amplifier = checkBoxAmplifier->isChecked();
    device.rate = pushButtonRate->text();
    return device;
}

void SingleDevice::setDevice(const SingleDeviceStruct& device)
{
    // The blockers keep the check boxes and the label from reporting these changes as user edits,
    // and they lift when the function returns. The line edit and button need none, because setText
    // emits neither editingFinished nor clicked.
    const QSignalBlocker blockInput(checkBoxInput);
    const QSignalBlocker blockOutput(checkBoxOutput);
    const QSignalBlocker blockAmplifier(checkBoxAmplifier);
    const QSignalBlocker blockPicture(pictureLabel);
    pictureLabel->setPixmap(device.picture);
    lineEditName->setText(device.name);
    checkBoxInput->setChecked(device.input);
    checkBoxOutput->setChecked(device.output);
    checkBoxAmplifier->setChecked(device.amplifier);
    pushButtonRate->setText(device.rate);
}

void SingleDevice::somethingChanged_pleaseSave()
{
    emit somethingChangedInsingleDevice();
}

void SingleDevice::pushButtonPressed()
{
    ratenGenerator->start();
}

void SingleDevice::pushButtonReleased()
{
    // The number stop returns becomes the button text, which getSingleDeviceStruct later reads
    // back as the rate.
    pushButtonRate->setText(QString::number(ratenGenerator->stop()));
}

void SingleDevice::emitSignalButtonDeleteClicked()
{
    // Passes this so the receiver knows which of its rows to remove.
    emit signalButtonDeleteClicked(this);
}

void SingleDevice::labelClicked(ClickableLabel* label)
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(14);
    menu.setFont(menuFont);
    // The actions capture the clicked label. The menu lives on the stack and exec blocks until it
    // closes, so the lambdas never outlive it.
    menu.addAction(tr("Load picture"), this, [this, label] { on_loadPicActionTriggered(label); });
    menu.addAction(tr("Capture picture from camera"), this, [this, label] { on_captureFromCameraActionTriggered(label); });
    const QPoint cursor = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(cursor);
    menu.exec(screen ? cursor - screen->geometry().topLeft() : cursor);
}

void SingleDevice::on_loadPicActionTriggered(ClickableLabel* label)
{
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open File"), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                    tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled choice keeps the picture the device has.
    if (fileName.isEmpty())
        return;
    const QPixmap picture(fileName);
    // Pictures are scaled to fit 300 x 300 keeping their shape, which enlarges small ones too:
    // 1200 x 800 becomes 300 x 200, and 100 x 50 becomes 300 x 150. An unreadable file gives a
    // null pixmap, which is set as it is.
    label->setPixmap(picture.isNull() ? picture : picture.scaled(300, 300, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void SingleDevice::on_captureFromCameraActionTriggered(ClickableLabel* label)
{
    // The capture window opens the main window's camera, which a camera in use refuses.
    emit bitteHauptCameraAusschalten();
    // Parented to this row, which owns the request from here on.
    auto* capture = new CaptureRequest(this);
    // Each capture keeps the label it was asked for.
    const QPointer<ClickableLabel> target(label);
    // The QPointer turns null when the label is destroyed before the picture arrives, and
    // empfangeFertigesBildVonCamera then drops the picture.
    connect(capture, &CaptureRequest::bildFertig, this,
            [this, target](const QImage& img) { empfangeFertigesBildVonCamera(img, target); });
    // The main camera is asked back once the request reports beendet.
    connect(capture, &CaptureRequest::beendet, this, &SingleDevice::bitteHauptCameraEinschalten);
}

void SingleDevice::empfangeFertigesBildVonCamera(QImage img, ClickableLabel* label)
{
    if (label)
        label->setPixmap(QPixmap::fromImage(img));
}
