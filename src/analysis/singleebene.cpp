/*
 * Builds the editing block for one level system, with a name field, a description, save and delete
 * buttons on the left, and a column of level rows on the right. The constructor creates one row
 * per level through pushButtonEbenePlusPressed. Each row is a name field and a colour button, kept
 * in zeilen in the order shown. setEbenenSystem writes a system into the rows by index, and
 * ebenenSystem reads them back the same way. The block saves and deletes nothing itself: both
 * buttons only emit signals for whoever owns the block.
 */
#include "singleebene.h"

#include "analysis/ebenensystemfile.h"
#include "app/colordialog.h"

#include <QColor>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QFont roboto()
{
    return QFont(QStringLiteral("Roboto"), 10);
}

// Style sheet that paints a button's background; QColor::name gives "#rrggbb", so white becomes
// "background-color: #ffffff".
QString farbStil(const QColor& farbe)
{
    return QStringLiteral("background-color: %1").arg(farbe.name());
}

} // namespace

SingleEbene::SingleEbene(QWidget* parent)
    : QWidget(parent)
{
    const QString transparent = QStringLiteral("background-color: transparent;");
    const QSizePolicy wachsend(QSizePolicy::Expanding, QSizePolicy::Expanding);

    lineEdit_name = new QLineEdit(this);
    lineEdit_name->setObjectName(QStringLiteral("lineEdit_name"));
    lineEdit_name->setFont(roboto());
    lineEdit_name->setStyleSheet(transparent);
    lineEdit_name->setSizePolicy(wachsend);
    lineEdit_name->setMinimumSize(50, 20);
    lineEdit_name->setMaximumHeight(20);
    lineEdit_name->setPlaceholderText(tr("name"));

    textEdit_beschreibung = new QTextEdit(this);
    textEdit_beschreibung->setObjectName(QStringLiteral("textEdit_beschreibung"));
    textEdit_beschreibung->setFont(roboto());
    textEdit_beschreibung->setStyleSheet(transparent);
    textEdit_beschreibung->setSizePolicy(wachsend);
    textEdit_beschreibung->setMinimumSize(50, 60);
    textEdit_beschreibung->setMaximumHeight(150);
    textEdit_beschreibung->setPlaceholderText(tr("description"));

    pushButton_save = new QPushButton(tr("save"), this);
    pushButton_delete = new QPushButton(tr("delete"), this);
    pushButton_save->setObjectName(QStringLiteral("pushButton_save"));
    pushButton_delete->setObjectName(QStringLiteral("pushButton_delete"));
    // The buttons keep their preferred size instead of stretching like the two edit fields above
    // them.
    for (QPushButton* button : {pushButton_save, pushButton_delete}) {
        button->setFont(roboto());
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    // Signal-to-signal connection: a click is passed on as editorBitteSpeichern, and whoever
    // receives it does the saving.
    connect(pushButton_save, &QPushButton::clicked, this, &SingleEbene::editorBitteSpeichern);
    // The delete click goes through a slot so the signal can carry this block's pointer, telling
    // the receiver which block to remove.
    connect(pushButton_delete, &QPushButton::clicked, this, &SingleEbene::emitSignalButtonDeleteClicked);

    auto* buttonLayout = new QHBoxLayout;
    buttonLayout->setContentsMargins(9, 9, 9, 9);
    buttonLayout->setSpacing(9);
    buttonLayout->addWidget(pushButton_save);
    buttonLayout->addWidget(pushButton_delete);

    auto* linksLayout = new QVBoxLayout;
    linksLayout->setContentsMargins(9, 9, 9, 9);
    linksLayout->setSpacing(9);
    linksLayout->setAlignment(Qt::AlignTop);
    linksLayout->addWidget(lineEdit_name);
    linksLayout->addWidget(textEdit_beschreibung);
    linksLayout->addLayout(buttonLayout);

    // Kept as a member because pushButtonEbenePlusPressed appends level rows to it after
    // construction.
    ebenenLayout = new QVBoxLayout;
    ebenenLayout->setContentsMargins(9, 9, 9, 9);
    ebenenLayout->setSpacing(3);
    ebenenLayout->setAlignment(Qt::AlignTop);

    auto* hauptLayout = new QHBoxLayout(this);
    hauptLayout->setContentsMargins(9, 9, 9, 9);
    hauptLayout->setSpacing(18);
    hauptLayout->addLayout(linksLayout);
    hauptLayout->addLayout(ebenenLayout);

    // The number of rows comes from EbenenSystemFile::anzahlEbenen; rows are only ever appended,
    // never removed.
    for (int i = 0; i < EbenenSystemFile::anzahlEbenen; ++i)
        pushButtonEbenePlusPressed();

    show();
}

void SingleEbene::pushButtonEbenePlusPressed()
{
    // Name field and colour button are children of this block; the row goes to the end of
    // ebenenLayout and its pair to the end of zeilen, so zeilen index i is the i-th row on screen.
    auto* name = new QLineEdit(this);
    name->setFont(roboto());
    name->setStyleSheet(QStringLiteral("background-color: transparent;"));
    name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    name->setMinimumSize(50, 20);
    name->setMaximumHeight(20);
    name->setPlaceholderText(QStringLiteral("name of level"));

    auto* farbe = new QPushButton(tr("Color"), this);
    farbe->setFont(roboto());
    farbe->setMinimumHeight(20);
    // The lambda captures the row's own button, so colorButtonClicked recolours the row that was
    // clicked.
    connect(farbe, &QPushButton::clicked, this, [this, farbe] { colorButtonClicked(farbe); });

    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(2, 2, 2, 2);
    zeile->setSpacing(9);
    zeile->addWidget(name);
    zeile->addWidget(farbe);
    ebenenLayout->addLayout(zeile);
    zeilen.append({name, farbe});
}

void SingleEbene::emitSignalButtonDeleteClicked()
{
    emit signalButtonDeleteClicked(this);
}

void SingleEbene::colorButtonClicked(QPushButton* button)
{
    qDebug() << "butto empfangen" << button;
    // The dialog starts at white; an invalid colour returned leaves the button as it was.
    const QColor farbe = ColorDialog::getColor(Qt::white, nullptr, QString());
    if (!farbe.isValid())
        return;
    // The button's caption becomes the hex name, and ebenenSystem reads that caption back as the
    // level's colour.
    button->setStyleSheet(farbStil(farbe));
    button->setText(farbe.name());
}

void SingleEbene::setEbenenSystem(const SingleEbeneStruct& system)
{
    lineEdit_name->setText(system.name);
    // Set as plain text: a description is stored as plain text, and reading it as
    // rich text would drop anything that looks like a tag.
    textEdit_beschreibung->setPlainText(system.beschreibung);
    // Only as many rows as both sides have are filled: with 3 rows and 5 levels, levels 3 and 4
    // are dropped, and with 5 rows and 3 levels, rows 3 and 4 keep their earlier text.
    for (int i = 0; i < zeilen.size() && i < system.ebenen.size(); ++i) {
        zeilen.at(i).first->setText(system.ebenen.at(i).nameEbene);
        const QString caption = system.ebenen.at(i).colorEbene;
        zeilen.at(i).second->setText(caption);
        // A caption that is no colour is still shown as text, but the button keeps its previous
        // background.
        if (QColor::isValidColor(caption))
            zeilen.at(i).second->setStyleSheet(farbStil(QColor(caption)));
    }
}

void SingleEbene::setHerkunft(const QString& datei, const QString& name)
{
    m_quellDatei = datei;
    m_geladenerName = name;
}

SingleEbeneStruct SingleEbene::ebenenSystem() const
{
    SingleEbeneStruct system;
    system.name = lineEdit_name->text();
    system.beschreibung = textEdit_beschreibung->toPlainText();
    // The colour is the button's caption, so a row never given a colour returns the translated
    // "Color" caption.
    for (const auto& zeile : zeilen)
        system.ebenen.append({zeile.first->text(), zeile.second->text()});
    return system;
}
