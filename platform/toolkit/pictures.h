// Icons and button images. A picture is a list of shapes, so it is sharp at every size and scale.
#pragma once

#include "platform/toolkit/geometry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvan {

// Shapes lie on a square of this size, with y counted down from the top as on paper.
inline constexpr double kPictureGrid = 20;

struct TGridPoint {
    double x = 0;
    double y = 0;
};

struct TShape {
    enum class Kind { Box, Line, Polygon, Glyph };

    Kind kind = Kind::Box;
    std::vector<TGridPoint> points; // of a box or a glyph, two opposite corners
    double radius = 0;
    char character = 0;
    std::optional<TColor> fill = {};
    std::optional<TColor> stroke = {};
    double lineWidth = 0;

    static TShape Box(double left, double top, double width, double height, double cornerRadius = 0);
    static TShape Disc(double x, double y, double discRadius);
    static TShape Line(std::vector<TGridPoint> corners);
    static TShape Polygon(std::vector<TGridPoint> corners);
    static TShape Glyph(char glyph, double centreX, double top, double height);

    TShape Filled(TColor color) const;
    TShape Stroked(TColor color, double width = 1) const;
};

using TPicture = std::vector<TShape>; // the last shape lies on top

// Makes the picture known to TImage and TForm::SetIcon.
void RegisterPicture(std::string_view name, const TPicture& picture);

// The icon of every window that has none of its own.
void SetApplicationIcon(const TPicture& picture);

} // namespace quorvan
