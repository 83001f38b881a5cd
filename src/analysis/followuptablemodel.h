#pragma once

#include "analysis/followuptests.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>

// The run table of the repeat-analyses window: column 0 a check box per result, column 1 the
// result, column 2 its sum over the runs, then one column per run. Cells are made when they
// are drawn, so an analysis of tens of thousands of results opens at once.
class FollowUpTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Spalte { SpalteAuswahl = 0, SpalteResultat = 1, SpalteSumme = 2, ErsterLauf = 3 };

    explicit FollowUpTableModel(QObject* parent = nullptr);

    // Texts and tool tips of the three fixed headers; a run's header is its date, with `laufTip`.
    void setHeaders(const QStringList& texte, const QStringList& tips, const QString& laufTip);
    // Shows a table; every check box starts unchecked.
    void setTable(const FollowUpTests::RunTable& table);
    const FollowUpTests::RunTable& table() const { return m_table; }

    // The rows whose check box is checked, in order.
    QList<int> checkedRows() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A check box changed; carries its new Qt::CheckState.
    void checkStateChanged(int state);

private:
    FollowUpTests::RunTable m_table;
    QVector<int> m_summen;
    QVector<bool> m_checked;
    QStringList m_headerTexte;
    QStringList m_headerTips;
    QString m_laufTip;
};

// Draws a check box centred in its cell and toggles it on a click or the space key.
class CentredCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    static QRect checkRect(const QStyleOptionViewItem& option);
};
