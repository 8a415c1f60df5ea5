/*
 * Lets the user pick a colour from swatches or by its red, green and blue values, and stores it in
 * the dialog only after OK. The three spin boxes hold the colour: a swatch sets them, a slider is
 * tied to each, and the sample is redrawn from them. Run sets the picker to the dialog's colour
 * before the window opens and reads it back afterwards, so the picker has to live through the
 * whole modal run.
 */
#include "platform/toolkit/dialogs.h"
#include "platform/toolkit/internal/dialog_window.h"
#include "platform/toolkit/internal/native.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

#include <array>

namespace quorvan {
namespace {

constexpr int kMaxChannel = 255;
constexpr int kSwatchSize = 22; // pixels
constexpr int kSwatchSpacing = 2;
constexpr int kSampleWidth = 84;
constexpr int kSwatchColumns = 10;

constexpr TColor kSwatches[] = {
    0x000000, 0x1C1C1C, 0x303030, 0x505050, 0x707070, 0x909090, 0xB0B0B0, 0xD3D3D3, 0xEEEEEE, 0xFFFFFF, //
    0x400000, 0x402000, 0x404000, 0x204000, 0x003200, 0x004040, 0x002040, 0x000046, 0x200040, 0x400040, //
    0x800000, 0x804000, 0x808000, 0x408000, 0x008000, 0x008080, 0x004080, 0x00008B, 0x400080, 0x800080, //
    0xFF0000, 0xFF8000, 0xFFFF00, 0x80FF00, 0x00FF00, 0x00FFFF, 0x0080FF, 0x0000FF, 0x8000FF, 0xFF00FF, //
    0xFFB0B0, 0xFFD8B0, 0xFFFFB0, 0xD8FFB0, 0xB0FFB0, 0xB0FFFF, 0xB0D8FF, 0xB0B0FF, 0xD8B0FF, 0xFFB0FF,
};

// Swatches above, and below them a slider for each of red, green and blue beside a sample.
class TColorPicker {
public:
    explicit TColorPicker(QGridLayout& grid) : FSample(new QLabel)
    {
        // A column span of -1 reaches to the last column, so the swatches also cover the columns
        // that the channels and the sample add later.
        grid.addLayout(Swatches(), 0, 0, 1, -1);
        FChannels = {AddChannel(grid, Translated("&Rot", "&Red")), AddChannel(grid, Translated("&Grün", "&Green")),
                     AddChannel(grid, Translated("&Blau", "&Blue"))};
        FSample->setFrameShape(QFrame::StyledPanel);
        FSample->setAlignment(Qt::AlignCenter);
        FSample->setAutoFillBackground(true);
        FSample->setFixedWidth(kSampleWidth);
        // The channels fill columns 0 to 2, so columnCount() is 3 here and the sample gets a
        // column of its own. It has to be added after them. A row span of -1 takes it from row 1
        // down to the last channel.
        grid.addWidget(FSample, 1, grid.columnCount(), -1, 1);
    }

    TColor Color() const { return Rgb(FChannels[0]->value(), FChannels[1]->value(), FChannels[2]->value()); }

    // Each value that changes redraws the sample by its signal. The last call is for values that
    // don't: black on opening finds all boxes at 0 already, and no signal comes.
    void SetColor(TColor color)
    {
        FChannels[0]->setValue(RedOf(color));
        FChannels[1]->setValue(GreenOf(color));
        FChannels[2]->setValue(BlueOf(color));
        ShowSample();
    }

private:
    QGridLayout* Swatches()
    {
        auto* swatches = new QGridLayout;
        swatches->setSpacing(kSwatchSpacing);
        for (const TColor color : kSwatches) {
            QPixmap patch(kSwatchSize, kSwatchSize);
            patch.fill(ToQColor(color));
            auto* button = new QToolButton;
            button->setIcon(patch);
            button->setIconSize(patch.size());
            button->setFocusPolicy(Qt::NoFocus);
            QObject::connect(button, &QToolButton::clicked, &FConnections, [this, color] { SetColor(color); });
            // count() is still the number of buttons before this one: the fourteenth sees 13 and
            // goes to row 1, column 3.
            swatches->addWidget(button, swatches->count() / kSwatchColumns, swatches->count() % kSwatchColumns);
        }
        return swatches;
    }

    // Slider and spin box set each other. This ends by itself, since setting a value that is
    // already there emits nothing: a slider moved to 200 sets the box, which sets the slider to
    // 200 again, and there it stops.
    QSpinBox* AddChannel(QGridLayout& grid, const QString& caption)
    {
        auto* label = new QLabel(caption);
        auto* slider = new QSlider(Qt::Horizontal);
        auto* number = new QSpinBox;
        label->setBuddy(number);
        slider->setMaximum(kMaxChannel);
        slider->setFocusPolicy(Qt::NoFocus);
        number->setMaximum(kMaxChannel);
        QObject::connect(slider, &QSlider::valueChanged, number, &QSpinBox::setValue);
        QObject::connect(number, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        QObject::connect(number, &QSpinBox::valueChanged, &FConnections, [this] { ShowSample(); });

        // Read once, before the new widgets enlarge the grid, so that all three share a row. Red
        // gets row 1, below the swatches.
        const int row = grid.rowCount();
        grid.addWidget(label, row, 0);
        grid.addWidget(slider, row, 1);
        grid.addWidget(number, row, 2);
        return number;
    }

    // Needs all three channels, whose pointers are null until the constructor has made the last
    // one. No value changes before that, so no signal comes here too early.
    void ShowSample()
    {
        const QColor color = ToQColor(Color());
        QPalette palette;
        palette.setColor(QPalette::Window, color);
        // Dark text from a grey of 128 upwards, light text below: yellow has a grey of 215 and
        // gets black, pure blue has 39 and gets white.
        palette.setColor(QPalette::WindowText, qGray(color.rgb()) > kMaxChannel / 2 ? Qt::black : Qt::white);
        FSample->setPalette(palette);
        FSample->setText(color.name().toUpper());
    }

    QLabel* FSample;
    std::array<QSpinBox*, 3> FChannels{};
    // The context of the handlers that capture this. It goes with the picker and cuts them off,
    // while the widgets may live on.
    QObject FConnections;
};

} // namespace

TModalResult TColorDialog::Run()
{
    TDialogWindow window(*this, Owner(), Translated("Farbe", "Color"));
    auto* grid = new QGridLayout;
    TColorPicker picker(*grid);
    picker.SetColor(color);
    window.AddButton("&OK", mrOk);
    window.AddCancelButton();
    const TModalResult result = window.Run(grid);
    if (result == mrOk)
        color = picker.Color();
    return result;
}

} // namespace quorvan
