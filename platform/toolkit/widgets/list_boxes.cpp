/*
 * Shows lists of text, with or without check boxes, through a Qt model and view. The model owns
 * the texts and the marks, and the view asks it for the rows it draws. A double click and Enter
 * meet in ItemSelect, which the check list extends by a toggle. A click on a box and a blank go
 * straight to Toggle. Marks are stored by row number, which works because items are only appended
 * or cleared as a whole.
 */
#include "platform/toolkit/widgets.h"

#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets/signals.h"

#include <QAbstractListModel>
#include <QListView>
#include <QMouseEvent>

#include <map>

namespace quorvan {
namespace {

constexpr int kItemPadding = 2;
constexpr int kCheckItemHeight = 20;

// A text is converted only when its row is shown.
class TListModel : public QAbstractListModel {
public:
    // The view is the model's parent and deletes it, so FView stays valid for the model's life. It
    // serves only to measure the font.
    explicit TListModel(QWidget* view) : QAbstractListModel(view), FView(view) {}

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(FItems.size());
    }

    QVariant data(const QModelIndex& item, int role) const override
    {
        // In the order of TCheckState, whose values index it.
        constexpr Qt::CheckState kMarks[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
        if (role == Qt::DisplayRole)
            return ToQt(FItems[item.row()]);
        // Without check boxes the role gets an empty value, and Qt then draws no box.
        if (role == Qt::CheckStateRole && hasCheckBoxes)
            return kMarks[State(item.row())];
        // Only the height matters here. The width of the list comes from TListWidget::sizeHint.
        if (role == Qt::SizeHintRole)
            return QSize(0, ItemHeight());
        return {};
    }

    // A font 15 pixels high gives rows of 17, or of 20 in a check list, where the box needs the
    // room.
    int ItemHeight() const
    {
        return std::max(FView->fontMetrics().height() + kItemPadding, hasCheckBoxes ? kCheckItemHeight : 0);
    }

    const std::vector<std::string>& Items() const { return FItems; }

    void Add(std::string_view item)
    {
        // Views must hear of the new row before and after the change. With three items, the first
        // and the last new row are both 3.
        beginInsertRows({}, rowCount(), rowCount());
        FItems.emplace_back(item);
        endInsertRows();
    }

    void Clear()
    {
        beginResetModel();
        FItems.clear();
        // The marks must go with the items, or a new item would take over the mark of the old one
        // in its row.
        FStates.clear();
        endResetModel();
    }

    // Only rows that were set have an entry. Others, including kNoItem, count as unchecked.
    TCheckState State(int row) const
    {
        const auto found = FStates.find(row);
        return found == FStates.end() ? cbUnchecked : found->second;
    }

    void SetState(int row, TCheckState state)
    {
        // Keeps marks for rows that do not exist out of the map, where an item added later would
        // pick them up.
        if (!hasIndex(row, 0))
            return;
        FStates[row] = state;
        dataChanged(index(row), index(row));
    }

    bool hasCheckBoxes = false;

private:
    QWidget* FView;
    std::vector<std::string> FItems;
    std::map<int, TCheckState> FStates;
};

class TListWidget : public QListView {
public:
    TListWidget() : items(new TListModel(this))
    {
        setModel(items);
        // The view measures one row and takes the others to be the same, which keeps long lists
        // quick. It needs ItemHeight to be equal for all rows.
        setUniformItemSizes(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // Asks for room for the widest text and for all rows without scrolling. Five rows of 18 with a
    // frame of 1 make a height of 92. Room for a vertical scroll bar is included even when none is
    // shown.
    QSize sizeHint() const override
    {
        int widest = 0;
        for (const std::string& item : items->Items())
            widest = std::max(widest, fontMetrics().horizontalAdvance(ToQt(item)));
        const int frame = 2 * frameWidth();
        return {widest + BoxWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + frame,
                items->rowCount() * items->ItemHeight() + frame};
    }

    QSize minimumSizeHint() const override { return sizeHint(); }

    TListModel* items;
    // Set by each press and read by the clicked handler of TCheckListBox, which is not told where
    // the pointer was.
    bool clickedOnBox = false;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // In a list without check boxes the width is 0, so a press inside it never counts as one
        // on a box.
        clickedOnBox = event->position().x() < BoxWidth();
        QListView::mousePressEvent(event);
    }

    // On a box the first click has toggled the item already.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        // Returning here keeps ItemSelect from toggling the item back. The flag is cleared as
        // well, so a clicked signal after the second release toggles nothing.
        if (std::exchange(clickedOnBox, false))
            return;
        QListView::mouseDoubleClickEvent(event);
    }

private:
    // An indicator of 16 gives 24: a press at 23 is on the box, one at 24 on the text.
    int BoxWidth() const
    {
        constexpr int kBoxMargins = 8;
        return items->hasCheckBoxes ? style()->pixelMetric(QStyle::PM_IndicatorWidth) + kBoxMargins : 0;
    }
};

TListModel& ModelOf(const TListBox& list)
{
    return *WidgetOf<TListWidget>(list)->items;
}

} // namespace

TListBox::TListBox() : TControl(MakePeer(new TListWidget))
{
    auto* view = WidgetOf<QListView>(*this);
    NotifyOnSignal(*this, view, &QListView::clicked, OnClick);
    // ItemSelect is virtual and is called only when the signal comes, after construction, so a
    // check list gets its own version.
    OnSignal(*this, view, &QListView::doubleClicked, [this] { ItemSelect(ItemIndex()); });
}

void TListBox::Clear()
{
    ModelOf(*this).Clear();
}

void TListBox::Add(std::string_view item)
{
    ModelOf(*this).Add(item);
    // The size hint has grown, and a layout around the list must ask for it again.
    WidgetOf(*this)->updateGeometry();
}

const std::vector<std::string>& TListBox::Items() const
{
    return ModelOf(*this).Items();
}

int TListBox::ItemHeight() const
{
    return ModelOf(*this).ItemHeight();
}

int TListBox::ItemIndex() const
{
    // Reads the selection and not the current item, since Qt can have a current item that is not
    // selected.
    const QModelIndexList selected = WidgetOf<QListView>(*this)->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? kNoItem : selected.first().row();
}

void TListBox::SetItemIndex(int index)
{
    auto* view = WidgetOf<QListView>(*this);
    const QModelIndex item = ModelOf(*this).index(index);
    // Moves the current item and the selection together. No clicked signal comes from this, so
    // OnClick stays silent.
    view->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(item);
}

void TListBox::ItemSelect(int /*index*/)
{
    Notify(OnItemSelect, this);
}

void TListBox::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    // The base gets the key first, and the test below looks at what it has left of it.
    TControl::ScanEvent(keyCode, repeatCount);
    if (IsEnterKey(keyCode) && ItemIndex() != kNoItem) {
        keyCode = 0;
        ItemSelect(ItemIndex());
    }
}

TCheckListBox::TCheckListBox()
{
    auto* view = WidgetOf<TListWidget>(*this);
    view->items->hasCheckBoxes = true;
    // The signal now has two handlers, this one and the one for OnClick from TListBox.
    OnSignal(*this, view, &QListView::clicked, [this, view] {
        if (view->clickedOnBox)
            Toggle(ItemIndex());
    });
}

TCheckState TCheckListBox::GetState(int index) const
{
    return ModelOf(*this).State(index);
}

void TCheckListBox::SetState(int index, TCheckState state)
{
    ModelOf(*this).SetState(index, state);
}

void TCheckListBox::ItemSelect(int index)
{
    // OnItemSelect comes before the toggle, so its handler still sees the old state.
    TListBox::ItemSelect(index);
    Toggle(index);
}

void TCheckListBox::CharEvent(char& character, int repeatCount)
{
    if (character == ' ')
        Toggle(WidgetOf<QListView>(*this)->currentIndex().row());
    TListBox::CharEvent(character, repeatCount);
}

void TCheckListBox::Toggle(int index)
{
    if (index == kNoItem)
        return;
    // A grayed item becomes unchecked, and no toggle makes one grayed. Only this path notifies
    // OnStateChanged, while a direct SetState does not.
    SetState(index, GetState(index) == cbUnchecked ? cbChecked : cbUnchecked);
    Notify(OnStateChanged, this);
}

} // namespace quorvan
