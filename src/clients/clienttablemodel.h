#pragma once

#include <QSqlTableModel>

// The register's view of the client table. Every edit is written at once; an edit the
// file refuses is taken back at once, so the table never shows what the file does not
// hold, and the reason is reported.
class ClientTableModel : public QSqlTableModel
{
    Q_OBJECT

public:
    ClientTableModel(QObject* parent, const QSqlDatabase& db);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Fetches rows until `row` is part of the model (a view fetches on demand).
    void fetchUpTo(int row);

signals:
    // A field was edited and written to the file.
    void fieldWritten(const QModelIndex& index);
    // A write was refused; the edit was taken back. `detail` is for the log.
    void writeFailed(const QString& detail);
};
