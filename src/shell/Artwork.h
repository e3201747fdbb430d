#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the main and loading windows, drawn in code: nothing is stored as a file.
namespace artwork {

// The main window's background: a deep naval gradient with the corps emblem faint in a corner,
// the program's name in the header band and a fine frame.
QPixmap MainBackground(QSize size);
// The loading window's picture.
QPixmap LoadingPicture(QSize size);
// The corps emblem: a winged eight-pointed star in a ring (transparent background).
QPixmap CorpsEmblem(int side, const QColor& color);
// Badges for the Info tab: the ray tracer, the 3D mesh reader, the widget toolkit, the GIF
// picture writer and the author's studio. Square, transparent background.
QPixmap RayTracerBadge(int side);
QPixmap GraphicsBadge(int side);
QPixmap ToolkitBadge(int side);
QPixmap PictureBadge(int side);
QPixmap StudioBadge(int side);

} // namespace artwork
