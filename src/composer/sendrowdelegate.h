#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws the rows of SendRows: the picture fitted into its cell, the text with its template
// button, and the rate above the random and delete buttons. The text opens in a text edit
// that hands each keystroke to the table, so the rate follows the text as it is typed.
// The delegate only reports which button was used; the composer does the work.
class SendRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    enum Button { RandomButton, DeleteButton, TemplateButton };

    SendRowDelegate(const QString& tableName, QAbstractItemView* view);

    // The composer's name of the table this delegate draws ("destination", "loadingTarget", ...).
    QString tableName() const;

    // The text edit open on `index`, or null.
    class QTextEdit* openTextEditor(const QModelIndex& index) const;

    // Where a button lies in the cell `cell` of its column.
    static QRect buttonRect(Button button, const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

signals:
    void randomPressed(const QPersistentModelIndex& index);
    void randomReleased(const QPersistentModelIndex& index);
    void deleteClicked(const QPersistentModelIndex& index);
    void templateClicked(const QPersistentModelIndex& index);
    void pictureClicked(const QPersistentModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawButton(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect, const QString& text,
                    const QIcon& icon, bool down) const;

    QString m_tableName;
    QAbstractItemView* m_view;
    // The viewport whose clicks the delegate takes, known by address: the view and its viewport
    // still send events while they are destroyed, when they are no longer a whole
    // QAbstractItemView or QWidget to call. The clicks reach only a whole view.
    const QObject* m_watchedViewport;
    // The row whose random button is held; its release may come anywhere in the view.
    QPersistentModelIndex m_randomHeld;
    // The text edit last opened and its cell; the view owns and deletes it.
    mutable QPointer<class QTextEdit> m_textEditor;
    mutable QPersistentModelIndex m_textEditorIndex;
};
