/*
 * Draws the program's icons and button images as lists of vector shapes on a grid about 20 units
 * wide, and registers them by name. The shapes of a picture are listed from back to front, so a
 * later one covers an earlier one and their order matters. The drawing functions share nothing but
 * the colours, and RegisterImages is the one entry point that calls them.
 */
#include "app/images.h"

#include "platform/toolkit/pictures.h"

#include <array>
#include <string>

namespace quorvan {
namespace {

using S = TShape;

constexpr TColor kInk = 0x3A4149;
constexpr TColor kScreen = 0x23282E;
constexpr TColor kPaper = 0xFFFFFF;
constexpr TColor kBlue = 0x2F74C9;
constexpr TColor kGreen = 0x21A83F;
constexpr TColor kLitGreen = 0x3CE65C;
constexpr TColor kRed = 0xD9362B;
constexpr TColor kLitRed = 0xFF3B30;
constexpr TColor kManila = 0xF7CB5B;
constexpr TColor kManilaShade = 0xD99F2B;
constexpr TColor kManilaEdge = 0x96680F;

constexpr std::array<TColor, 4> kSessionColors = {kScreen, 0x1B3A9E, 0x0F5C22, 0x7A1420};

// Thin lines run through the middle of a grid cell (x.5), so that they cover whole pixels.

TPicture Outline()
{
    return {
        S::Line({{4.5, 6}, {4.5, 16}, {9, 16}}).Stroked(kInk),
        S::Line({{4.5, 10}, {9, 10}}).Stroked(kInk),
        S::Box(1, 2, 12, 4, 1).Filled(kInk),
        S::Box(8, 8, 11, 4, 1).Filled(kBlue),
        S::Box(8, 14, 11, 4, 1).Filled(kBlue),
    };
}

TPicture Folder()
{
    // Box takes left, top, width and height: the front flap runs to 1.5 + 17 = 18.5 and down to
    // 7.5 + 9 = 16.5, flush with the polygon behind it.
    return {
        S::Polygon({{1.5, 3.5}, {7.5, 3.5}, {9.5, 5.5}, {18.5, 5.5}, {18.5, 16.5}, {1.5, 16.5}})
            .Filled(kManilaShade)
            .Stroked(kManilaEdge),
        S::Box(1.5, 7.5, 17, 9).Filled(kManila).Stroked(kManilaEdge),
    };
}

TPicture NewSession()
{
    // The bars of the plus span 11 to 17 one way and 13 to 15 the other, so both share the disc's
    // centre at 14, 14.
    return {
        S::Box(1, 2, 16, 13, 1.5).Filled(kScreen),
        S::Line({{4, 5}, {7, 7.5}, {4, 10}}).Stroked(kPaper, 1.4),
        S::Disc(14, 14, 5.5).Filled(kGreen).Stroked(kPaper),
        S::Box(11, 13, 6, 2).Filled(kPaper),
        S::Box(13, 11, 2, 6).Filled(kPaper),
    };
}

TPicture AdditionalWindow()
{
    // The front window is the back one moved by 5 units right and down.
    return {
        S::Box(1.5, 2.5, 12, 10, 1).Filled(kPaper).Stroked(kInk),
        S::Box(1, 2, 13, 3, 1).Filled(kInk),
        S::Box(6.5, 7.5, 12, 10, 1).Filled(kPaper).Stroked(kBlue),
        S::Box(6, 7, 13, 3, 1).Filled(kBlue),
        S::Box(9, 12, 7, 1).Filled(kInk),
        S::Box(9, 14, 4, 1).Filled(kInk),
    };
}

TPicture Settings()
{
    struct Slider {
        double knob;
        double y;
    };
    TPicture picture;
    for (const auto [knob, y] : {Slider{7, 5}, Slider{13, 10}, Slider{8.5, 15}}) {
        picture.push_back(S::Line({{3, y}, {17, y}}).Stroked(kInk, 1.6));
        picture.push_back(S::Disc(knob, y, 1.9).Filled(kPaper).Stroked(kBlue, 1.3));
    }
    return picture;
}

TPicture Delete()
{
    // The lid, from y 4 to 6, comes after the handle and so covers its lower edge at 5.5.
    return {
        S::Box(7.5, 2.5, 5, 3, 1).Stroked(kInk), S::Polygon({{4, 7}, {16, 7}, {15, 18}, {5, 18}}).Filled(kRed),
        S::Box(3, 4, 14, 2, 1).Filled(kInk),     S::Box(7, 9, 2, 7, 0.6).Filled(kPaper),
        S::Box(11, 9, 2, 7, 0.6).Filled(kPaper),
    };
}

TPicture ProgramIcon()
{
    return {
        S::Box(0.5, 1.5, 19, 17, 3).Filled(kScreen).Stroked(clSilver, 0.6),
        S::Line({{4.5, 6}, {9, 10}, {4.5, 14}}).Stroked(kLitGreen, 2),
        S::Line({{11, 14}, {16, 14}}).Stroked(kPaper, 2),
    };
}

// The two lights differ in shape as well, for eyes that mix up red and green.
TPicture SessionIcon(char digit, TColor background, bool atPrompt)
{
    // Both lights are centred on 15, 10: the disc spans 11 to 19, the box 11.5 to 18.5.
    const TShape light = atPrompt ? S::Disc(15, 10, 4).Filled(kLitGreen) : S::Box(11.5, 6.5, 7, 7).Filled(kLitRed);
    return {
        S::Box(0, 1, 20, 18, 3).Filled(background),
        S::Glyph(digit, 5.8, 4.5, 11).Filled(kPaper),
        light.Stroked(kPaper, 0.8),
    };
}

} // namespace

void RegisterImages()
{
    RegisterPicture("BITMAP_OUTLINE", Outline());
    RegisterPicture("BITMAP_FOLDER", Folder());
    RegisterPicture("BITMAP_CMDWINDOW11", NewSession());
    RegisterPicture("BITMAP_CMDWINDOW3", AdditionalWindow());
    RegisterPicture("BITMAP_RADIOGRP", Settings());
    RegisterPicture("BITMAP_DELETE", Delete());

    // Gives ICON_QUORVAN_0G and ICON_QUORVAN_0R for the first colour, up to 3G and 3R for the
    // fourth. A single digit has room for ten colours.
    char digit = '0';
    for (const TColor background : kSessionColors) {
        const std::string name = std::string("ICON_QUORVAN_") + digit;
        RegisterPicture(name + 'G', SessionIcon(digit, background, true));
        RegisterPicture(name + 'R', SessionIcon(digit, background, false));
        ++digit;
    }
    SetApplicationIcon(ProgramIcon());
}

} // namespace quorvan
