// Qt sets the rows of a list or tree as tight as the font allows. These are easier to read and to hit.
#pragma once

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace quorvan {

inline void UseRoomyRows(QAbstractItemView& view)
{
    struct TRoomyDelegate : QStyledItemDelegate {
        using QStyledItemDelegate::QStyledItemDelegate;

        QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
        {
            constexpr QSize kPadding(0, 5);
            return QStyledItemDelegate::sizeHint(option, index) + kPadding;
        }
    };
    view.setItemDelegate(new TRoomyDelegate(&view));
}

} // namespace quorvan
