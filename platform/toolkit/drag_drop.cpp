/*
 * Carries one file through Qt's drag and drop, in both directions. BeginDrag asks the control what
 * to drag, packs it as MIME data and stays in RunDrag until the drag is over. DeliverDropEvent
 * turns Qt's events into DragOver and DragDrop calls on the target. When both ends are in this
 * program, the two meet in draggingControl, by which the target learns the source.
 */
#include "platform/system/drives.h"
#include "platform/system/text.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/internal/drops.h"
#include "platform/toolkit/internal/hooks.h"
#include "platform/toolkit/internal/message_loop.h"
#include "platform/toolkit/internal/native.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace quorvan {
namespace {

// Tells another Quorvan that the file only carries a text.
constexpr const char* kDraggedTextFormat = "application/x-quorvan-text";

// Set only while RunDrag runs. Null during a drop means that the drag comes from another process.
TControl* draggingControl = nullptr;

// Qt's leave event tells nothing of the drag, so it is remembered from the last move.
struct TDragPlace {
    TExternalDragDropObject source;
    TPoint point;
};

std::optional<TDragPlace> lastPlace;

std::unique_ptr<QMimeData> MimeDataOf(const TExternalDragDropObject& source)
{
    // A name that has no host path yields data without a URL, which PlaceOf turns down.
    const auto hostPath = sys::ToHostPath(sys::JoinPath(source.containerName, source.fileName));
    auto data = std::make_unique<QMimeData>();
    if (hostPath)
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(*hostPath))});
    // Only the presence of the format is asked for, never its content.
    if (source.type == TDragType::Text)
        data->setData(kDraggedTextFormat, "1");
    if (!source.text.Empty())
        data->setText(QString::fromStdString(sys::ToLf(sys::ToValidUtf8(source.text))));
    return data;
}

bool RunDrag(QWidget* widget, const TExternalDragDropObject& source)
{
    std::unique_ptr<QMimeData> data = MimeDataOf(source);
    // With hooks no QDrag is made, and the data is freed on return.
    if (SeamHooks)
        return SeamHooks->RunDrag(source, *data);
    const TNestedLoop nested;
    auto* drag = new QDrag(widget); // Qt deletes it when the target has done with it
    // setMimeData takes ownership, hence the release.
    drag->setMimeData(data.release());
    return drag->exec(Qt::CopyAction) != Qt::IgnoreAction;
}

TDragOperation OperationOf(Qt::KeyboardModifiers keys)
{
    // Shift counts only together with Ctrl. Alone it is still a move.
    if (!(keys & Qt::ControlModifier))
        return doMove;
    return keys & Qt::ShiftModifier ? doLink : doCopy;
}

std::optional<TDragPlace> PlaceOf(const TControl& control, const QDropEvent& event)
{
    // Only the first URL is looked at, so of several dragged files the others are ignored.
    const QList<QUrl> urls = event.mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return std::nullopt;
    const std::string hostPath = urls.front().toLocalFile().toStdString();
    const std::string path = sys::FullPath(sys::FromHostPath(hostPath));

    TDragPlace place;
    place.source.sourceWindow = draggingControl;
    place.source.type = event.mimeData()->hasFormat(kDraggedTextFormat) ? TDragType::Text : TDragType::File;
    place.source.operation = OperationOf(event.modifiers());
    place.source.fileName = sys::NameWithExtension(path);
    place.source.containerName = path.substr(0, path.size() - place.source.fileName.size());
    place.source.fullPath = sys::FromHostFullPath(hostPath);
    const QPoint position = event.position().toPoint();
    // Controls count y upwards from their bottom row, Qt downwards from the top: in a control 100
    // high, Qt's 0 becomes 99 and its 99 becomes 0.
    place.point = {position.x(), control.Height() - 1 - position.y()};
    return place;
}

bool AskDragOver(TControl& control, const TDragPlace& place, TDragState state)
{
    // Refused unless DragOver says otherwise.
    bool accept = false;
    control.DragOver(place.source, place.point.x, place.point.y, state, accept);
    return accept;
}

void Answer(QDropEvent& event, bool accepted)
{
    // The same action whatever keys are held. The user's wish reaches the control only through
    // source.operation.
    event.setDropAction(Qt::CopyAction);
    event.setAccepted(accepted);
}

} // namespace

void DeliverDropEvent(TControl& control, QEvent& event)
{
    if (event.type() == QEvent::DragLeave) {
        // Taking the place also clears it, so a leave is reported once, and not at all if the last
        // event held no local file.
        if (const auto place = std::exchange(lastPlace, std::nullopt))
            AskDragOver(control, *place, TDragState::Leave);
        return;
    }
    // Qt's enter and move events derive from QDropEvent. The leave event doesn't, so it has to be
    // dealt with above.
    auto& drop = static_cast<QDropEvent&>(event);
    const std::optional<TDragPlace> place = lastPlace = PlaceOf(control, drop);
    if (!place) {
        drop.ignore();
    } else if (event.type() == QEvent::DragEnter) {
        AskDragOver(control, *place, TDragState::Enter);
        Answer(drop, true); // or no move would follow
    } else {
        // A drop is first put to the control as one more move, and DragDrop follows only if it
        // accepts at that very point.
        const bool accepted = AskDragOver(control, *place, TDragState::Move);
        Answer(drop, accepted);
        if (event.type() == QEvent::Drop && accepted)
            control.DragDrop(place->source, place->point.x, place->point.y);
    }
}

void TControl::BeginDrag()
{
    TExternalDragDropObject source;
    source.sourceWindow = this;
    StartDrag(source);
    // A control that leaves the name empty has nothing to drag, and EndDrag isn't called either.
    if (source.fileName.empty())
        return;
    FDragging = true;
    draggingControl = this;
    const bool dropped = RunDrag(WidgetOf(*this), source);
    // Everything is put back before EndDrag, so the control's own code there no longer finds
    // itself dragging.
    draggingControl = nullptr;
    FPeer->ReleaseMouse();
    FDragging = false;
    EndDrag(dropped);
}

} // namespace quorvan
