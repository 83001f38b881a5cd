/*
 * Backs the repeat-analyses table view with a run table and draws its check boxes centred in their
 * cells. FollowUpTableModel keeps a copy of the RunTable, works out each row's sum once in
 * setTable, and serves cells, headers and check states from those vectors whenever the view asks.
 * Check states live only in the model and reset to unchecked with every new table.
 * CentredCheckDelegate paints the box at the style's indicator size in the cell's middle and turns
 * clicks and the space key into setData calls on column 0, which are the only cells flags() marks
 * checkable.
 */
#include "followuptablemodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

FollowUpTableModel::FollowUpTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void FollowUpTableModel::setHeaders(const QStringList& texte, const QStringList& tips, const QString& laufTip)
{
    m_headerTexte = texte;
    m_headerTips = tips;
    m_laufTip = laufTip;
    // columnCount() is never below ErsterLauf, so the range is at least columns 0 to 2, even
    // before a table is set.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void FollowUpTableModel::setTable(const FollowUpTests::RunTable& table)
{
    beginResetModel();
    m_table = table;
    // The sums are worked out once here rather than in data(), which runs for every visible cell
    // on each repaint.
    m_summen.resize(table.names.size());
    for (int r = 0; r < table.names.size(); ++r)
        m_summen[r] = FollowUpTests::rowSum(table, r);
    // fill() both resizes to the row count and clears the states, so no check from an earlier
    // table carries over.
    m_checked.fill(false, table.names.size());
    endResetModel();
}

QList<int> FollowUpTableModel::checkedRows() const
{
    QList<int> rows;
    for (int r = 0; r < m_checked.size(); ++r) {
        if (m_checked.at(r))
            rows << r;
    }
    return rows;
}

int FollowUpTableModel::rowCount(const QModelIndex& parent) const
{
    // Flat table: only the invisible root has children.
    return parent.isValid() ? 0 : m_table.names.size();
}

int FollowUpTableModel::columnCount(const QModelIndex& parent) const
{
    // Three fixed columns plus one per run: a table of four runs has seven columns.
    return parent.isValid() ? 0 : ErsterLauf + m_table.dates.size();
}

QVariant FollowUpTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    if (c == SpalteAuswahl) {
        if (role == Qt::CheckStateRole)
            return m_checked.at(r) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::ToolTipRole)
            return m_headerTips.value(SpalteAuswahl);
        return {};
    }
    if (c == SpalteResultat) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_table.names.at(r);
        return {};
    }
    // Every column from SpalteSumme on is centred; the two columns handled above keep the default
    // alignment.
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (c == SpalteSumme) {
        if (role == Qt::DisplayRole)
            return QString::number(m_summen.at(r));
        if (role == Qt::BackgroundRole)
            return QColor(QStringLiteral("#f0f0f0"));
        return {};
    }
    if (role == Qt::DisplayRole)
        return QString::number(m_table.intensities.at(r).at(c - ErsterLauf));
    return {};
}

bool FollowUpTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != SpalteAuswahl || role != Qt::CheckStateRole)
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // An unchanged state still reports success, but emits neither signal, so listeners only hear
    // real changes.
    if (m_checked.at(index.row()) == checked)
        return true;
    m_checked[index.row()] = checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit checkStateChanged(checked ? Qt::Checked : Qt::Unchecked);
    return true;
}

QVariant FollowUpTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty string for a fixed header whose text or tip was never set.
    if (section < ErsterLauf) {
        if (role == Qt::DisplayRole)
            return m_headerTexte.value(section);
        if (role == Qt::ToolTipRole)
            return m_headerTips.value(section);
        return {};
    }
    const int lauf = section - ErsterLauf;
    // Guards sections past the last run, which a view may ask for while the model is being reset.
    if (lauf >= m_table.dates.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_table.dates.at(lauf).toString(QStringLiteral("dd.MM.yyyy"));
    if (role == Qt::ToolTipRole)
        return m_laufTip;
    return {};
}

Qt::ItemFlags FollowUpTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == SpalteAuswahl)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QRect CentredCheckDelegate::checkRect(const QStyleOptionViewItem& option)
{
    // Uses the view's own style when there is one, so the box matches what the view draws.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    QStyleOptionButton box;
    const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    // The style's indicator size, centred in the cell and mirrored for right-to-left layouts.
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
}

void CentredCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Clearing the indicator flag keeps the style from drawing its own box at the cell's left
    // edge, so the box below is the only one drawn.
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QStyleOptionButton box;
    box.rect = checkRect(option);
    box.state = QStyle::State_Enabled
                | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}

bool CentredCheckDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    // Cells without the checkable flag, that is every column but SpalteAuswahl, fall back to the
    // view's default handling.
    if (!(index.flags() & Qt::ItemIsUserCheckable))
        return false;
    const bool klick = event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                       && checkRect(option).contains(static_cast<QMouseEvent*>(event)->pos());
    const bool taste = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
    // The press and double click on the box are taken too, so they do not select or edit.
    if (!klick && !taste)
        return (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
               && checkRect(option).contains(static_cast<QMouseEvent*>(event)->pos());
    // The new state is the opposite of the model's current one; setData's result tells the view
    // whether the event was used.
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
