/*
 * Lays out dialogs from nested boxes, each a Qt widget whose layout stacks its children in a row
 * or a column, so that nobody has to give coordinates. Filling gives a form its first column, the
 * callers then place controls and further boxes in it, and FitToContent comes last, since it
 * measures what the layout holds by then. A notebook's pages are columns of the same kind, each
 * opened by a bold heading.
 */
#include "platform/toolkit/dialog_controls.h"

#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/native.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QScreen>
#include <QTabWidget>

namespace quorvan {
namespace {

constexpr int kSpacing = 6;
constexpr int kGap = 8;
constexpr int kFormMargin = 8;
constexpr int kPageMargin = 12;
constexpr double kHeadingScale = 1.2;

// The cast holds because the TBox constructors give each box a QBoxLayout, the group box included.
QBoxLayout* LayoutOf(const TBox& box)
{
    return static_cast<QBoxLayout*>(WidgetOf(box)->layout());
}

void SetMargin(const TBox& box, int margin)
{
    LayoutOf(box)->setContentsMargins(margin, margin, margin, margin);
}

// As in the common dialogs.
void UseDesktopFont(const TControl& control)
{
    // An empty QFont sets no attribute, so the widget goes back to the font it inherits.
    WidgetOf(control)->setFont({});
}

void Insert(TControl& control, TControl& parent)
{
    control.SetParent(&parent);
    UseDesktopFont(control);
}

QTabWidget* TabsOf(const TTabbedNotebook& notebook)
{
    return WidgetOf<QTabWidget>(notebook);
}

} // namespace

// The delegated constructor makes a column, and only the direction is changed here. Without a
// margin of its own a nested box lines up with its neighbours. A group box does not pass through
// here and keeps the margins of its style.
TBox::TBox(TBoxKind kind) : TBox(MakePeer(new QWidget))
{
    LayoutOf(*this)->setDirection(kind == bkRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    SetMargin(*this, 0);
}

// The layout belongs to the widget it is made for and is deleted with it.
TBox::TBox(std::unique_ptr<TPeer> peer) : TControl(std::move(peer))
{
    (new QBoxLayout(QBoxLayout::TopToBottom, WidgetOf(*this)))->setSpacing(kSpacing);
}

// FitToContent needs the layout made here. The margin sits between the form and the box.
TBox* TBox::Filling(TForm& form)
{
    UseDesktopFont(form);
    auto* layout = new QVBoxLayout(WidgetOf(form));
    layout->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, kFormMargin);
    auto* box = Create<TBox>(&form, bkColumn);
    Insert(*box, form);
    layout->addWidget(WidgetOf(*box));
    return box;
}

void TBox::FitToContent(TForm& form)
{
    // Carries out pending layout changes at once, so that the size hint below counts controls
    // placed just before.
    WidgetOf(form)->layout()->activate();
    const QRect screen = WidgetOf(form)->screen()->availableGeometry();
    const QSize size = WidgetOf(form)->sizeHint();
    form.SetWidth(size.width());
    form.SetHeight(size.height());
    // Centres the form. When it is larger than the screen, max keeps its top left corner visible:
    // a width of 1200 on 1000 gives an offset of 0, not -100.
    form.SetLeft(screen.left() + std::max(0, (screen.width() - size.width()) / 2));
    form.SetTop(screen.top() + std::max(0, (screen.height() - size.height()) / 2));
}

void TBox::Place(TControl& control)
{
    Insert(control, *this);
    LayoutOf(*this)->addWidget(WidgetOf(control));
}

void TBox::AddGap()
{
    LayoutOf(*this)->addSpacing(kGap);
}

void TBox::AddStretch()
{
    LayoutOf(*this)->addStretch(1);
}

void TBox::Stretch(TControl& control)
{
    // Qt finds the control by searching this layout, so it must have been placed in this very box
    // before.
    LayoutOf(*this)->setStretchFactor(WidgetOf(control), 1);
}

void TBox::MakeSameWidth(const std::vector<TControl*>& controls)
{
    // The first pass finds the widest hint, the second makes it the minimum of all: hints of 70
    // and 95 give two controls of at least 95. The layout may still widen them.
    int widest = 0;
    for (const TControl* control : controls)
        widest = std::max(widest, WidgetOf(*control)->sizeHint().width());
    for (const TControl* control : controls)
        WidgetOf(*control)->setMinimumWidth(widest);
}

TGroupBox::TGroupBox() : TBox(MakePeer(new QGroupBox)) {}

void TGroupBox::SetCaption(std::string_view caption)
{
    TControl::SetCaption(caption);
    WidgetOf<QGroupBox>(*this)->setTitle(CaptionToQt(caption));
}

TTabbedNotebook::TTabbedNotebook() : TControl(MakePeer(new QTabWidget))
{
    TabsOf(*this)->setUsesScrollButtons(false);
}

// The page and its heading are appended together, so one index serves both the tab and FHeadings.
// The tab has no text until SetTabText is called.
TBox* TTabbedNotebook::AddPage()
{
    auto* page = Create<TBox>(this, bkColumn);
    Insert(*page, *this);
    TabsOf(*this)->addTab(WidgetOf(*page), {});
    SetMargin(*page, kPageMargin);
    FHeadings.push_back(page->Add<TLabel>());
    // Placing a control resets its font, so the heading gets its own only after it was added. A
    // desktop font of 10 points gives 12.
    QFont font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * kHeadingScale);
    WidgetOf(*FHeadings.back())->setFont(font);
    page->AddGap();
    return page;
}

void TTabbedNotebook::SetPageIndex(int index)
{
    TabsOf(*this)->setCurrentIndex(index);
}

std::string TTabbedNotebook::TabText(int index) const
{
    return FromQt(TabsOf(*this)->tabText(index));
}

void TTabbedNotebook::SetTabText(int index, std::string_view text)
{
    TabsOf(*this)->setTabText(index, CaptionToQt(text));
}

std::string TTabbedNotebook::PageHint(int index) const
{
    // An index without a page throws std::out_of_range, whereas QTabWidget ignores one in the tab
    // methods.
    return FHeadings.at(index)->Caption();
}

void TTabbedNotebook::SetPageHint(int index, std::string_view hint)
{
    FHeadings.at(index)->SetCaption(hint);
}

} // namespace quorvan
