#include "app/shell/DeskLayout.h"

#include <algorithm>

namespace toytrain::app {

namespace {
/// The device's shape within `room`; an empty room or shape gives an empty size.
QSize Fit(const QSize& device, const QSize& room)
{
    if (device.isEmpty() || room.isEmpty()) return {};
    return device.scaled(room, Qt::KeepAspectRatio);
}
}  // namespace

DeskLayout::Placement DeskLayout::Place(const QRect& available, const QSize& device, const std::optional<QSize>& panel)
{
    const int left = available.x() + FrameRoom;
    const int top = available.y() + FrameRoom + TitleRoom;
    const int roomWidth = std::max(0, available.width() - 2 * FrameRoom);
    const int roomHeight = std::max(0, available.height() - 2 * FrameRoom - TitleRoom);
    const QSize most(static_cast<int>(available.width() * MostOfTheArea), static_cast<int>(available.height() * MostOfTheArea));
    const QSize alone = Fit(device, QSize(std::min(roomWidth, most.width()), std::min(roomHeight, most.height())));
    if (!panel) {
        const QPoint at(available.x() + (available.width() - alone.width()) / 2, top + (roomHeight - alone.height()) / 2);
        return {QRect(at, alone), std::nullopt};
    }

    // Beside the panel, with a frame's room between them.
    const int besideWidth = roomWidth - 2 * FrameRoom - panel->width();
    QSize phone = Fit(device, QSize(std::min(besideWidth, most.width()), std::min(roomHeight, most.height())));
    if (phone.width() < MinimumPhoneWidth) {
        phone = alone.width() <= MinimumPhoneWidth ? alone : Fit(device, QSize(MinimumPhoneWidth, roomHeight));
    }
    const int pairWidth = phone.width() + 2 * FrameRoom + panel->width();
    const int pairHeight = std::max(phone.height(), panel->height());
    const int y = top + std::max(0, (roomHeight - pairHeight) / 2);
    if (pairWidth <= roomWidth) {
        const int x = left + (roomWidth - pairWidth) / 2;
        return {QRect(QPoint(x, y), phone), QRect(QPoint(x + phone.width() + 2 * FrameRoom, y), *panel)};
    }
    // Too narrow for both: the panel keeps to the right edge, over the phone's right side.
    const int panelX = std::max(left, left + roomWidth - panel->width());
    return {QRect(QPoint(left, y), phone), QRect(QPoint(panelX, y), *panel)};
}

}  // namespace toytrain::app
