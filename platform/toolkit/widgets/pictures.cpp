/*
 * Keeps pictures made of simple shapes under names and draws them at any size, as icons or in a
 * TImage. The shape functions only describe geometry on a grid, Filled and Stroked add the
 * colours, and Draw turns the shapes into Qt paths and scales them to the target. A name must be
 * registered before it is asked for, as a lookup does not wait or load anything.
 */
#include "platform/toolkit/pictures.h"

#include "platform/system/text.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <map>

namespace quorvan {
namespace {

std::map<std::string, TPicture>& RegisteredPictures()
{
    // Made on first use, so pictures can be registered even while other globals are still being
    // set up.
    static std::map<std::string, TPicture> pictures;
    return pictures;
}

const TPicture* PictureNamed(std::string_view name)
{
    // Names are stored in lower case too, which makes the lookup ignore case. The pointer stays
    // good because no entry is ever removed, but a new registration changes the picture behind it.
    const auto found = RegisteredPictures().find(sys::LowerCase(name));
    return found == RegisteredPictures().end() ? nullptr : &found->second;
}

// Takes the outline of the character at a large size, scales it to the height of the place and
// centres it there. An outline 80 high in a place of 16 is scaled by 0.2. The width of the place
// does not count, and TShape::Glyph gives it none.
QPainterPath GlyphPath(char character, const QRectF& place)
{
    constexpr int kOutlineSize = 100;
    QFont font = QApplication::font();
    font.setPixelSize(kOutlineSize);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, ToQt({&character, 1}));
    // A blank has no outline, and its height of 0 must not become a divisor.
    if (path.isEmpty())
        return path;

    const double scale = place.height() / path.boundingRect().height();
    path = QTransform::fromScale(scale, scale).map(path);
    return path.translated(place.center() - path.boundingRect().center());
}

QPainterPath PathOf(const TShape& shape)
{
    // The points mean different things: two opposite corners for a box, the top and the bottom for
    // a glyph, and all corners for a line or polygon.
    QPolygonF points;
    for (const TGridPoint point : shape.points)
        points.append({point.x, point.y});

    QPainterPath path;
    switch (shape.kind) {
    case TShape::Kind::Box: path.addRoundedRect(points.boundingRect(), shape.radius, shape.radius); break;
    case TShape::Kind::Glyph: path = GlyphPath(shape.character, points.boundingRect()); break;
    case TShape::Kind::Line: path.addPolygon(points); break;
    case TShape::Kind::Polygon:
        path.addPolygon(points);
        // Joins the last corner to the first, so a stroke goes all the way round. A line stays
        // open.
        path.closeSubpath();
        break;
    }
    return path;
}

// A picture that is nearly as large as its grid keeps that size, so that its lines stay on whole pixels.
void Draw(QPainter& painter, const TPicture& picture, const QSize& size)
{
    constexpr double kMarginOfPictures = 2;
    double side = std::min(size.width(), size.height());
    if (side < kPictureGrid && side >= kPictureGrid - kMarginOfPictures)
        side = kPictureGrid;

    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the square. The offset is negative when the side was raised to the grid: two pixels
    // too few cut one from each edge.
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    painter.scale(side / kPictureGrid, side / kPictureGrid);
    // Later shapes cover earlier ones, and a stroke lies over the fill of its own shape. Line
    // widths are in grid units and grow with the picture.
    for (const TShape& shape : picture) {
        const QPainterPath path = PathOf(shape);
        if (shape.fill)
            painter.fillPath(path, ToQColor(*shape.fill));
        if (shape.stroke)
            painter.strokePath(
                path, QPen(ToQColor(*shape.stroke), shape.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

QIcon IconOf(const TPicture& picture)
{
    QIcon icon;
    // Each size is drawn afresh from the shapes, so Qt can pick a sharp one near what it needs.
    for (const int side : {16, 20, 32, 40, 64}) {
        QPixmap pixmap(side, side);
        // A new pixmap has undefined content, and the shapes need not cover all of it.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        Draw(painter, picture, pixmap.size());
        // The painter must let go of the pixmap before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

class TImageWidget : public QWidget {
public:
    // Makes Qt repaint the widget when the pointer enters or leaves, and paintEvent then asks
    // where it is.
    TImageWidget() { setAttribute(Qt::WA_Hover); }

    TPicture picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QColor kHoverLight(255, 255, 255, 150);
        QPainter painter(this);
        // The light goes under the picture. It must come before Draw, which leaves the painter
        // moved and scaled.
        if (underMouse())
            painter.fillRect(rect(), kHoverLight);
        Draw(painter, picture, size());
    }
};

} // namespace

TShape TShape::Box(double left, double top, double width, double height, double cornerRadius)
{
    // Box(2, 3, 10, 4) is stored as the corners (2, 3) and (12, 7).
    return {Kind::Box, {{left, top}, {left + width, top + height}}, cornerRadius};
}

TShape TShape::Disc(double x, double y, double discRadius)
{
    // A square whose corners are rounded by half its side is a circle: a radius of 3 around (8, 8)
    // gives a box from 5 to 11 both ways.
    return Box(x - discRadius, y - discRadius, 2 * discRadius, 2 * discRadius, discRadius);
}

TShape TShape::Line(std::vector<TGridPoint> corners)
{
    return {Kind::Line, std::move(corners)};
}

TShape TShape::Polygon(std::vector<TGridPoint> corners)
{
    return {Kind::Polygon, std::move(corners)};
}

TShape TShape::Glyph(char glyph, double centreX, double top, double height)
{
    return {.kind = Kind::Glyph, .points = {{centreX, top}, {centreX, top + height}}, .character = glyph};
}

// Returns a coloured copy, so one outline can serve several shapes, and a call of Stroked on the
// result gives it both colours.
TShape TShape::Filled(TColor color) const
{
    TShape shape = *this;
    shape.fill = color;
    return shape;
}

TShape TShape::Stroked(TColor color, double width) const
{
    TShape shape = *this;
    shape.stroke = color;
    shape.lineWidth = width;
    return shape;
}

void RegisterPicture(std::string_view name, const TPicture& picture)
{
    // A known name gets the new picture. A TImage that has loaded the old one keeps its own copy.
    RegisteredPictures()[sys::LowerCase(name)] = picture;
}

QIcon IconNamed(std::string_view name)
{
    const TPicture* picture = PictureNamed(name);
    // An unknown name gives an empty icon, not an error.
    return picture ? IconOf(*picture) : QIcon();
}

void SetApplicationIcon(const TPicture& picture)
{
    QApplication::setWindowIcon(IconOf(picture));
}

TImage::TImage() : TControl(MakePeer(new TImageWidget)) {}

bool TImage::LoadFromResourceName(std::string_view name)
{
    const TPicture* picture = PictureNamed(name);
    // On an unknown name the control goes on showing what it had.
    if (!picture)
        return false;
    WidgetOf<TImageWidget>(*this)->picture = *picture;
    WidgetOf(*this)->update();
    return true;
}

} // namespace quorvan
