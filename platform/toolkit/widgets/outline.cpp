/*
 * Shows a tree of nodes in a Qt tree widget and finds the nodes behind the selected entry.
 * SetNodes keeps the nodes in FNodes and builds entries of the same shape and order, so the row
 * numbers on the way to an entry also lead to its node. That holds only while neither side is
 * sorted or changed alone. Moves by the user are notified, and those by the program are blocked.
 */
#include "platform/toolkit/dialog_controls.h"

#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets/roomy_rows.h"
#include "platform/toolkit/widgets/signals.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace quorvan {
namespace {

class TTreeWidget : public QTreeWidget {
public:
    // Showing a long entry keeps the left edge in view, where the branches are.
    void scrollTo(const QModelIndex& index, ScrollHint hint) override
    {
        // The base scrolls in both directions, so the horizontal position is noted before and put
        // back after.
        const int left = horizontalScrollBar()->value();
        QTreeWidget::scrollTo(index, hint);
        horizontalScrollBar()->setValue(left);
    }

protected:
    // Short entries can be clicked across the whole width.
    void resizeEvent(QResizeEvent* event) override
    {
        // The minimum must be set before the column is fitted. In a view 300 wide, entries of 120
        // get a column of 300 and entries of 450 one of 450.
        header()->setMinimumSectionSize(viewport()->width());
        QTreeWidget::resizeEvent(event);
        resizeColumnToContents(0);
    }
};

QTreeWidget* TreeOf(const TOutline& outline)
{
    return WidgetOf<QTreeWidget>(outline);
}

// Builds the entries of one level and, by recursion, those below. Children belong to their parent
// entry, and the caller must hand the top level to a tree, which then owns it.
QList<QTreeWidgetItem*> ItemsOf(const std::vector<TOutlineNode>& nodes)
{
    QList<QTreeWidgetItem*> items;
    for (const TOutlineNode& node : nodes) {
        items.append(new QTreeWidgetItem(QStringList(ToQt(node.text))));
        items.last()->addChildren(ItemsOf(node.children));
    }
    return items;
}

} // namespace

TOutline::TOutline() : TControl(MakePeer(new TTreeWidget))
{
    QTreeWidget* tree = TreeOf(*this);
    UseRoomyRows(*tree);
    tree->setHeaderHidden(true);
    tree->setUniformRowHeights(true);
    // A double click is left to OnDblClick and does not fold the branch as well.
    tree->setExpandsOnDoubleClick(false);
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    NotifyOnSignal(*this, tree, &QTreeWidget::currentItemChanged, OnItemFocus);
    NotifyOnSignal(*this, tree, &QTreeWidget::itemDoubleClicked, OnDblClick);
}

void TOutline::SetNodes(std::vector<TOutlineNode> nodes)
{
    QTreeWidget* tree = TreeOf(*this);
    // Clearing and filling can change the current entry, which would reach OnItemFocus while the
    // two trees still differ.
    const QSignalBlocker quiet(tree);
    tree->clear();
    // The old nodes end here, and with them the pointers that SelectedPath gave out.
    FNodes = std::move(nodes);
    tree->addTopLevelItems(ItemsOf(FNodes));
    tree->expandAll();
}

std::vector<const TOutlineNode*> TOutline::SelectedPath() const
{
    QList<int> rows;
    // Climbs from the entry to the top, so each row goes in front, and the list ends up with the
    // top level first.
    for (QModelIndex index = TreeOf(*this)->currentIndex(); index.isValid(); index = index.parent())
        rows.prepend(index.row());

    std::vector<const TOutlineNode*> path;
    // Rows 2 and 0 give FNodes[2] and then its children[0]. With nothing selected the path is
    // empty.
    for (const int row : rows)
        path.push_back(&(path.empty() ? FNodes : path.back()->children)[row]);
    return path;
}

void TOutline::SelectLast()
{
    // Otherwise the loop would stay at the invisible root, which is no entry to select.
    if (FNodes.empty())
        return;
    QTreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree->invisibleRootItem();
    // Takes the last child at each level until there is none, which leads to the lowest entry of
    // the full tree.
    while (item->childCount() > 0)
        item = item->child(item->childCount() - 1);

    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
}

void TOutline::FullExpand()
{
    TreeOf(*this)->expandAll();
    // Opened branches push the current entry away, so it is brought back into view.
    TreeOf(*this)->scrollTo(TreeOf(*this)->currentIndex());
}

void TOutline::FullCollapse()
{
    TreeOf(*this)->collapseAll();
}

int TOutline::VisibleCount() const
{
    const QTreeWidget* tree = TreeOf(*this);
    int count = 0;
    // itemBelow passes over the children of folded branches: three top entries, one of them open
    // with two children, count as five. An empty tree has no first entry and gives 0.
    for (const QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
        ++count;
    return count;
}

void TOutline::ScanEvent(TKeyCode& keyCode, int repeatCount)
{
    TControl::ScanEvent(keyCode, repeatCount);
    if (IsEnterKey(keyCode)) {
        keyCode = 0;
        // Enter counts as a double click even when no entry is selected, so a handler may find
        // SelectedPath empty.
        Notify(OnDblClick, this);
    }
}

} // namespace quorvan
