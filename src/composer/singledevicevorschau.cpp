/*
 * Shows one device of the chooser without editing it: a check box to pick it, its picture, a text
 * label with name and flags, and a rate label. Its widgets are public fields that the chooser
 * fills directly. nameAndFlags builds the text for the name label, and getSingleDeviceStruct reads
 * the labels back.
 */
#include "composer/singledevicevorschau.h"

#include "composer/externdevicesvorschau.h"
#include "widgets/clickablelabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

SingleDeviceVorschau::SingleDeviceVorschau(QWidget* parent)
    : QWidget(parent)
{
    const QFont font(QStringLiteral("Roboto"), 14);
    checkBox = new QCheckBox(this);
    checkBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pictureLabel = new ClickableLabel(this);
    pictureLabel->setMaximumSize(200, 200);
    pictureLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pictureLabel->setFont(font);
    pictureLabel->setScaledContents(true);
    // The built-in picture stays until a device's own picture is set.
    pictureLabel->setPixmap(QPixmap(QStringLiteral(":/Kelv_mobil_circle_02_1024_1024_grauKelv_2.png")));
    textLabel = new ClickableLabel(this);
    rateLabel = new ClickableLabel(this);
    for (ClickableLabel* label : {textLabel, rateLabel}) {
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        label->setFont(font);
        label->setScaledContents(true);
    }

    auto* column = new QVBoxLayout;
    column->setAlignment(Qt::AlignCenter);
    column->setContentsMargins(9, 9, 9, 9);
    column->setSpacing(9);
    column->addWidget(textLabel);
    column->addWidget(rateLabel);
    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(9);
    layout->addWidget(checkBox);
    layout->addWidget(pictureLabel);
    layout->addLayout(column);
}

QString SingleDeviceVorschau::nameAndFlags(const QString& name, bool input, bool output, bool amplifier)
{
    // The result always has five lines. For name "Amp" with input and amplifier on, it is "Amp",
    // an empty line, "# input", an empty line and "# amplifier", each flag word translated in
    // ExternDevicesVorschau's context.
    return name + QStringLiteral("\n\n") + (input ? ExternDevicesVorschau::tr("# input") : QString()) +
        QLatin1Char('\n') + (output ? ExternDevicesVorschau::tr("# output") : QString()) + QLatin1Char('\n') +
        (amplifier ? ExternDevicesVorschau::tr("# amplifier") : QString());
}

SingleDeviceStruct SingleDeviceVorschau::getSingleDeviceStruct() const
{
    // The three flag fields stay false; only the picture, the name text and the rate come from the
    // labels.
    SingleDeviceStruct device;
    device.picture = pictureLabel->pixmap(Qt::ReturnByValue);
    device.name = textLabel->text();
    device.rate = rateLabel->text();
    return device;
}
