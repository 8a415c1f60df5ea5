/*
 * Shows the parsed panels in a text browser beside a contents tree and an index list. Navigation
 * goes through the browser's source, an address that holds the panel's number and for which
 * TBrowser hands out the stored HTML. When the source changes, the contents mark follows, and so
 * it does for links and the Back button. The lists' signals are blocked while code fills them or
 * moves the mark, since a change there would itself call ShowPanel.
 */
#include "platform/toolkit/help/help_window.h"

#include "platform/toolkit/application.h"
#include "platform/toolkit/forms.h"
#include "platform/toolkit/internal/native.h"
#include "platform/toolkit/widgets/roomy_rows.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <map>

namespace quorvan {
namespace {

constexpr QSize kWindowSize(900, 620);
constexpr int kListsWidth = 250;
constexpr int kPanelMargin = 16;
// Items of both lists keep their panel's number under this role.
constexpr int kPanelRole = Qt::UserRole;

constexpr const char* kStyleSheet = R"(
    h1 { font-size: x-large; color: #1f4f8f; margin-bottom: 10px; }
    h2 { font-size: large; color: #1f4f8f; margin-top: 16px; margin-bottom: 6px; }
    p, li { line-height: 120%; }
    p { margin-top: 6px; margin-bottom: 8px; }
    ul { -qt-list-indent: 0; margin-left: 20px; }
    li { margin-bottom: 3px; }
    a { color: #1a5fb4; }
    code { font-family: monospace; color: #7a3000; white-space: pre; }
    table { border-collapse: collapse; margin-top: 4px; margin-bottom: 10px; }
    th { background-color: #e8edf4; text-align: left; }
    th, td { padding: 4px 8px; border-bottom: 1px solid #d8dde4; }
)";

QWidget* HelpParent()
{
    if (QWidget* dialog = QApplication::activeModalWidget())
        return dialog;
    return Application->MainForm() ? WidgetOf(*Application->MainForm()) : nullptr;
}

// Both "panel:/3" and the bare "3" of a link give 3. A name that is not a number gives 0.
int PanelNumber(const QUrl& address)
{
    return address.fileName().toInt();
}

} // namespace

// The address of a panel is its number.
class THelpWindow::TBrowser : public QTextBrowser {
public:
    explicit TBrowser(const std::vector<THelpPanel>& panels) : FShown(panels)
    {
        // Qt applies a default style sheet only to HTML set afterwards, so it has to be there
        // before the first panel.
        document()->setDefaultStyleSheet(kStyleSheet);
        document()->setDocumentMargin(kPanelMargin);
        setContextMenuPolicy(Qt::NoContextMenu);
    }

    QVariant loadResource(int /*type*/, const QUrl& address) override
    {
        const auto panel = std::ranges::find(FShown, PanelNumber(address), &THelpPanel::number);
        return panel == FShown.end() ? QString() : QString::fromStdString(panel->html);
    }

private:
    // Refers to the window's FPanels, so panels put there by Load are found without telling the
    // browser.
    const std::vector<THelpPanel>& FShown;
};

THelpWindow* THelpWindow::Existing()
{
    if (const QWidget* parent = HelpParent()) {
        // The window is looked up among the parent's children instead of being kept in a variable:
        // Qt deletes it with its parent, which would leave a stored pointer dangling. A closed
        // window is only hidden, so it is found here again.
        for (QObject* child : parent->children()) {
            // The class has no Q_OBJECT, which qobject_cast would need.
            if (auto* window = dynamic_cast<THelpWindow*>(child))
                return window;
        }
    }
    return nullptr;
}

THelpWindow* THelpWindow::Obtain()
{
    if (THelpWindow* window = Existing())
        return window;
    return HelpParent() ? new THelpWindow(HelpParent()) : nullptr;
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), FTabs(new QTabWidget), FContents(new QTreeWidget), FIndex(new QListWidget),
      FBrowser(new TBrowser(FPanels)), FBack(new QPushButton), FClose(new QPushButton)
{
    UseRoomyRows(*FContents);
    UseRoomyRows(*FIndex);
    FContents->setHeaderHidden(true);
    FIndex->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The titles stay empty until Load sets them.
    FTabs->addTab(FContents, {});
    FTabs->addTab(FIndex, {});
    FBack->setEnabled(false);

    auto* splitter = new QSplitter;
    splitter->addWidget(FTabs);
    splitter->addWidget(FBrowser);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kListsWidth, kWindowSize.width() - kListsWidth});

    auto* grid = new QGridLayout(this);
    grid->addWidget(splitter, 0, 0, 1, 3);
    grid->addWidget(FBack, 1, 1);
    grid->addWidget(FClose, 1, 2);
    // The empty first column takes the spare width and pushes the buttons to the right.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    setWindowIcon(QApplication::windowIcon());
    resize(kWindowSize.boundedTo(screen()->availableSize()));
    ConnectControls();
}

void THelpWindow::ConnectControls()
{
    const auto followContents = [this](const QTreeWidgetItem* item) {
        // The current item is null when the tree has none.
        if (item)
            ShowPanel(item->data(0, kPanelRole).toInt());
    };
    const auto followIndex = [this](const QListWidgetItem* item) {
        if (item)
            ShowPanel(item->data(kPanelRole).toInt());
    };
    connect(FContents, &QTreeWidget::currentItemChanged, this, followContents);
    // Covers the keyboard as well as the mouse; value(0) is null when nothing is selected.
    connect(FIndex, &QListWidget::itemSelectionChanged, this,
            [this, followIndex] { followIndex(FIndex->selectedItems().value(0)); });
    // A click on the term already selected changes no selection, yet must lead back to its panel
    // after the reader has followed a link elsewhere.
    connect(FIndex, &QListWidget::itemClicked, this, followIndex);
    connect(FBrowser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& address) { SelectInContents(PanelNumber(address)); });
    connect(FBrowser, &QTextBrowser::backwardAvailable, FBack, &QWidget::setEnabled);
    connect(FBack, &QPushButton::clicked, FBrowser, &QTextBrowser::backward);
    connect(FClose, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
}

void THelpWindow::Load(std::vector<THelpPanel> panels)
{
    // The labels are set at each call, even for unchanged panels, so that they follow a change of
    // language.
    FTabs->setTabText(0, Translated("&Inhalt", "&Contents"));
    FTabs->setTabText(1, "Inde&x");
    FBack->setText(Translated("&Zurück", "&Back"));
    FClose->setText(Translated("&Schließen", "C&lose"));
    // With the same panels, the tree, the index and the page shown stay as they are.
    if (panels == FPanels)
        return;
    FPanels = std::move(panels);
    FillContents();
    FillIndex();
    // The address may be the same as before while its text is new, so the browser has to fetch it
    // again. FPanels must be replaced by then.
    FBrowser->reload();
}

void THelpWindow::FillContents()
{
    const QSignalBlocker quiet(FContents);
    FContents->clear();
    QTreeWidgetItem* chapter = nullptr;
    for (const THelpPanel& panel : FPanels) {
        // A subpanel with no panel before it is listed at the top level, and later subpanels go
        // under it.
        const bool nested = panel.nested && chapter;
        auto* item = new QTreeWidgetItem(nested ? chapter : FContents->invisibleRootItem());
        item->setText(0, QString::fromStdString(panel.title));
        item->setData(0, kPanelRole, panel.number);
        if (!nested)
            chapter = item;
    }
    FContents->expandAll();
}

// A term that several panels explain is listed once for each, with its title.
void THelpWindow::FillIndex()
{
    // The lower-case key sorts and groups the terms regardless of case, while the entry keeps the
    // spelling. The pointers lead into FPanels, which must not change while the map is in use.
    std::multimap<QString, std::pair<std::string, const THelpPanel*>> terms;
    for (const THelpPanel& panel : FPanels) {
        for (const std::string& term : panel.indexTerms)
            terms.insert({QString::fromStdString(term).toLower(), {term, &panel}});
    }
    const QSignalBlocker quiet(FIndex);
    FIndex->clear();
    for (const auto& [key, entry] : terms) {
        const auto& [term, panel] = entry;
        // If two panels list "Fonts" and "fonts", the key counts twice and both lines get their
        // panel's title in brackets.
        const std::string text = terms.count(key) > 1 ? term + " (" + panel->title + ")" : term;
        (new QListWidgetItem(QString::fromStdString(text), FIndex))->setData(kPanelRole, panel->number);
    }
}

void THelpWindow::SelectInContents(int number)
{
    // Without this, setCurrentItem would report a new current item and so call ShowPanel, which
    // calls this method again.
    const QSignalBlocker quiet(FContents);
    for (QTreeWidgetItemIterator item(FContents); *item; ++item) {
        if ((*item)->data(0, kPanelRole) == number)
            FContents->setCurrentItem(*item);
    }
}

void THelpWindow::ShowPanel(int number)
{
    // The type is given because the address has no file extension to tell it by.
    FBrowser->setSource(QUrl("panel:/" + QString::number(number)), QTextDocument::HtmlResource);
    SelectInContents(number);
}

void THelpWindow::ShowContents()
{
    FTabs->setCurrentWidget(FContents);
    // The browser gets the focus, not the tree, so that the keys scroll the panel at once.
    FBrowser->setFocus();
}

void THelpWindow::ShowIndex()
{
    FTabs->setCurrentWidget(FIndex);
    FIndex->setFocus();
}

QString THelpWindow::PanelText() const
{
    return FBrowser->toPlainText();
}

} // namespace quorvan
