// The level system in use, its legend and charts, the colour palettes and the two menus of the result bar.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/ebeneneditor.h"
#include "analysis/ebenensystemfile.h"
#include "analysis/levelschart.h"
#include "analysis/resulttable.h"
#include "app/datafolder.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "databases/databaselist.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTableWidgetItem>
#include <QScreen>

namespace {

// Level system files are both listed and loaded from this one subfolder of the data folder.
QString ebenenOrdner()
{
    return DataFolder::subFolder(QStringLiteral("Ebenen_Levels"));
}

void execAtCursor(QMenu& menu)
{
    const QPoint cursor = QCursor::pos();
    const QScreen* screen = QGuiApplication::screenAt(cursor);
    // When no screen lies under the cursor, the primary screen's geometry is used, so the pointer
    // is never null.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    menu.exec(cursor - screen->geometry().topLeft());
}

} // namespace

void Camera::on_ebeneChoosenToLoad(QString name)
{
    // The name is remembered even when loading fails or "No system" was chosen.
    lastUsedEbenenSystem = name;
    if (name != tr("No system")) {
        // ladeSystem writes into aktuellesEbenenSystem. Only a Geladen result keeps that system
        // and builds its legend.
        const LevelsChart::Laden ergebnis = LevelsChart::ladeSystem(ebenenOrdner(), name, &aktuellesEbenenSystem);
        if (ergebnis == LevelsChart::Laden::Geladen) {
            legendeErzeugen(aktuellesEbenenSystem);
            return;
        }
        // Too many levels is the only failure that is told to the user, with the limit from
        // EbenenSystemFile::hoechstensEbenen. Any other result falls through without a message.
        if (ergebnis == LevelsChart::Laden::ZuVieleEbenen)
            MessageBox::warning(this, tr("Level system"),
                                tr("The level system \"%1\" has more than %2 levels and is not used.\n"
                                   "Please choose another level system or reduce its levels.")
                                    .arg(name)
                                    .arg(EbenenSystemFile::hoechstensEbenen));
    }
    // Every path except a successful load ends here: an empty system that keeps only the chosen
    // name, and an empty legend.
    aktuellesEbenenSystem = SingleEbeneStruct();
    aktuellesEbenenSystem.name = name;
    clearLayout(pLayoutLegend);
}

QStringList Camera::loadEbenenJSONObject()
{
    return LevelsChart::systemDateien(ebenenOrdner());
}

void Camera::legendeErzeugen(SingleEbeneStruct single)
{
    // The legend is cleared first so that repeated calls do not stack labels. Each level then adds
    // one label.
    clearLayout(pLayoutLegend);
    for (const EbeneStruct& ebene : qAsConst(single.ebenen))
        pLayoutLegend->addWidget(LevelsChart::legendenLabel(ebene));
}

QPixmap Camera::createEbenenChart(QList<int> ebenenProzente)
{
    return LevelsChart::ebenenBalken(ebenenProzente, aktuellesEbenenSystem);
}

void Camera::on_ebenenPictureClicked(QTableWidgetItem* item)
{
    if (!item)
        return;
    // The item carries its own percentages, level system and resultList index. The legend and pie
    // therefore show the system the row was analysed with, not aktuellesEbenenSystem.
    const QList<int> prozente = item->data(ResultTable::EbenenProzenteRolle).value<QList<int>>();
    const SingleEbeneStruct system = item->data(ResultTable::EbenenSystemRolle).value<SingleEbeneStruct>();
    const int r = item->data(ResultTable::ResultListIndexRolle).toInt();
    // The row is made current only when it is not current already.
    if (ui->tableWidgetResult->currentRow() != r)
        ui->tableWidgetResult->setCurrentCell(r, ResultTable::SpalteEbenen);
    legendeErzeugen(system);
    const QPixmap torte = LevelsChart::ebenenTorte(prozente, system);
    ui->label_picture->setPixmap(torte.scaled(ui->label_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Camera::on_colorPaletteChoosen(QString name)
{
    // The first palette with a matching name is taken. An unknown name leaves both the palette and
    // lastUsedColorPalette as they were.
    for (const ColorPalette& palette : qAsConst(colorPaletteMainList)) {
        if (palette.name == name) {
            aktuelleColorPaletteResultate = palette;
            lastUsedColorPalette = palette.name;
            return;
        }
    }
}

void Camera::on_pushButton_colorPalettes_clicked()
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(12);
    menu.setFont(menuFont);

    struct Bereich
    {
        QString text;
        int range;
        bool plusMinus;
    };
    // Each action copies its Bereich into the lambda. An entry is checked only when both range and
    // sign match the current settings; range 100 without plus/minus checks "0 to +100". When no
    // pair matches, none is checked.
    const Bereich bereiche[] = {
        {tr("Range  -10 to  +10"), 10, true},
        {tr("Range   0 to  +10"), 10, false},
        {tr("Range -100 to +100"), 100, true},
        {tr("Range   0 to +100"), 100, false},
    };
    for (const Bereich& bereich : bereiche) {
        QAction* action = menu.addAction(bereich.text, this, [this, bereich] {
            intensityRange = bereich.range;
            intensityIsPlusMinus = bereich.plusMinus;
        });
        action->setCheckable(true);
        action->setChecked(intensityRange == bereich.range && intensityIsPlusMinus == bereich.plusMinus);
    }
    menu.addSeparator();
    for (const ColorPalette& palette : qAsConst(colorPaletteMainList)) {
        const QString name = palette.name;
        // The name is copied into the lambda because palette refers into the list.
        menu.addAction(name, this, [this, name] { on_colorPaletteChoosen(name); });
    }
    execAtCursor(menu);
}

void Camera::on_pushButton_ebenen_clicked()
{
    QMenu menu(this);
    QFont menuFont = menu.font();
    menuFont.setPixelSize(12);
    menu.setFont(menuFont);

    // on_ebeneChoosenToLoad compares against the same tr("No system") text, so this entry skips
    // loading and clears the system.
    const QString keinSystem = tr("No system");
    menu.addAction(keinSystem, this, [this, keinSystem] { on_ebeneChoosenToLoad(keinSystem); });
    // The dashed entries have no slot, so choosing one only closes the menu.
    menu.addAction(QStringLiteral("- - - - - - - - -"));
    for (const QString& name : loadEbenenJSONObject())
        menu.addAction(name, this, [this, name] { on_ebeneChoosenToLoad(name); });
    menu.addAction(QStringLiteral("- - - - - - - - -"));
    menu.addAction(tr("Level Editor"), this, [this] { on_ebenenEditorTriggered(); });
    execAtCursor(menu);
}

void Camera::on_ebenenEditorTriggered()
{
    auto* editor = new EbenenEditor(nullptr);
    // Nobody else holds the editor, so it goes when it is closed.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->setWindowModality(Qt::WindowModal);
    editor->show();
}

void Camera::clearLayout(QLayout* layout)
{
    LevelsChart::clearLayout(layout);
}

void Camera::clearColorListWidget()
{
    changeDatabaseItems([this] { DatabaseList::clearBackgrounds(ui->listWidget_2); });
}
