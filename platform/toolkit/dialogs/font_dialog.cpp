/*
 * Lets the user choose a face and a character cell, shows a sample of the pair, and stores the
 * font after OK. ListFaces and ListSizes fill the two lists and leave a current row in each. On
 * this rests chosenFont, which reads both without asking whether anything is selected, for the
 * sample as well as for the result.
 */
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/internal/dialog_window.h"
#include "platform/toolkit/internal/font_faces.h"
#include "platform/toolkit/internal/native.h"

#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

namespace quorvan {
namespace {

// Only for the font that AcceptFont is asked about. The size of the chosen font comes from the
// second list.
constexpr int kProbePointSize = 10;
constexpr int kSampleHeight = 64; // pixels

QListWidget* AddList(QGridLayout& grid, int column, const QString& caption)
{
    auto* label = new QLabel(caption);
    auto* list = new QListWidget;
    label->setBuddy(list);
    grid.addWidget(label, 0, column);
    grid.addWidget(list, 1, column);
    return list;
}

void ListFaces(QListWidget& list, const TFontDialog& dialog)
{
    // Added without asking AcceptFont, so the list is never empty and row 0 can be selected below.
    list.addItem(ToQt(kVioFace));
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (dialog.AcceptFont(TFont::WithPointSize(FromQt(family), kProbePointSize)))
            list.addItem(family);
    }
    // The first entry that begins with the name is taken, so a family that carries an addition
    // after it is found too. Without a match it is the first row.
    const auto current = list.findItems(ToQt(dialog.font.FaceName()), Qt::MatchStartsWith);
    list.setCurrentItem(current.isEmpty() ? list.item(0) : current.front());
}

// The sizes in the order of the list, the current one among them.
std::vector<TCellSize> ListSizes(QListWidget& list, const TFont& font)
{
    std::vector<TCellSize> sizes(std::begin(kCellSizes), std::end(kCellSizes));
    const TCellSize current = font ? TCellSize{font.Height(), font.Width()} : kDefaultCell;
    // A size that isn't in the table goes to the end, so that opening the dialog and pressing OK
    // doesn't change it. Without a font the default cell counts as current.
    if (std::ranges::find(sizes, current) == sizes.end())
        sizes.push_back(current);
    for (const auto [height, width] : sizes)
        list.addItem(QString("%1*%2").arg(height).arg(width));
    list.setCurrentRow(static_cast<int>(std::ranges::find(sizes, current) - sizes.begin()));
    return sizes;
}

} // namespace

TModalResult TFontDialog::Run()
{
    TDialogWindow window(*this, Owner(), Translated("Schrift", "Font"));
    auto* grid = new QGridLayout;
    QListWidget* faces = AddList(*grid, 0, "&Name:");
    QListWidget* sizeList = AddList(*grid, 1, Translated("&Höhe*Breite:", "&Height*width:"));
    ListFaces(*faces, *this);
    const std::vector<TCellSize> sizes = ListSizes(*sizeList, font);
    const auto chosenFont = [&] {
        // Rows and sizes have the same order, so the list must not be sorted or filtered without
        // the vector.
        const TCellSize size = sizes[sizeList->currentRow()];
        return TFont::WithCell(FromQt(faces->currentItem()->text()), size.height, size.width);
    };

    auto* sample = new QLabel("AaBbYyZz Äöüß 0O 1lI");
    sample->setFrameShape(QFrame::StyledPanel);
    sample->setAlignment(Qt::AlignCenter);
    sample->setFixedHeight(kSampleHeight);
    grid->addWidget(sample, 2, 0, 1, 2);
    const auto showSample = [&] { sample->setFont(ToQFont(chosenFont())); };
    // The lists were given their rows before the connections below exist, so the first sample has
    // to be set here.
    showSample();
    // The context of the connections. Declared after everything that showSample refers to, it is
    // destroyed first, and no late signal from a list can reach variables that are gone.
    const QObject whileOpen;
    for (QListWidget* list : {faces, sizeList})
        QObject::connect(list, &QListWidget::currentRowChanged, &whileOpen, showSample);

    window.AddButton("&OK", mrOk);
    window.AddCancelButton();
    const TModalResult result = window.Run(grid);
    if (result == mrOk)
        font = chosenFont();
    return result;
}

} // namespace quorvan
