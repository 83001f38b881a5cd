#pragma once

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QSize>
#include <QString>

// A table header that asks its style for the size of a caption once. A table lays its
// headers out again at every change of a model, a section or a size, and a caption is
// measured through the style and the text layout, which is slow; so a measure is kept and
// found again by everything it depends on (the text, its font and icon, the sort arrow).
// Laying out again, or showing another model with the same captions, measures nothing
// twice. A change of the header's style or font forgets the measures.
class MeasuredHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit MeasuredHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    // What a section's measure depends on.
    struct Caption
    {
        QString text;
        QFont font;
        qint64 icon = 0;
        bool sortArrow = false;

        bool operator==(const Caption& other) const
        {
            return text == other.text && font == other.font && icon == other.icon && sortArrow == other.sortArrow;
        }
    };
    friend uint qHash(const Caption& caption, uint seed)
    {
        return qHash(caption.text, seed) ^ qHash(caption.font, seed) ^ qHash(caption.icon, seed)
               ^ uint(caption.sortArrow);
    }

    // The section's caption, as the header's style measures it.
    Caption captionOf(int logicalIndex) const;
    // The style's size of the section with this caption, measured once.
    QSize measure(int logicalIndex, const Caption& caption) const;
    // True when the model gives the section's size itself: nothing is measured then.
    bool sizedByModel(int logicalIndex) const;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Forgets every measure; a subclass that keeps measures of its own forgets them too.
    virtual void forgetMeasures();
    // A store of measures stays small: a long list of row numbers does not pile them up.
    template <typename Key, typename Value>
    static void keep(QHash<Key, Value>& store, const Key& key, const Value& value)
    {
        if (store.size() >= maximumMeasures)
            store.clear();
        store.insert(key, value);
    }

private:
    static constexpr int maximumMeasures = 1024;
    mutable QHash<Caption, QSize> measured;
};
