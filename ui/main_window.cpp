// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "app_info.h"
#include "details.h"
#include "entry_text.h"
#include "menu.h"
#include "picture/picture.h"
#include "platform/accessibility.h"
#include "platform/desktop_convention.h"
#include "results_table.h"
#include "wheel.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

namespace ui {
namespace {

// Rows of the longest result, which must show without scrolling.
constexpr int longest_result = 8;
constexpr int entry_characters = 50;

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Stacks a widget centred, with `pad` pixels kept free above and below it.
void add_centred(QVBoxLayout* layout, QWidget* widget, int pad)
{
    layout->addSpacing(pad);
    layout->addWidget(widget, 0, Qt::AlignHCenter);
    layout->addSpacing(pad);
}

int entry_width(const QLineEdit* entry)
{
    // Qt's own size hint is 17 'x' wide plus frame and margins; keep the
    // chrome and widen the text area to the wanted number of digits.
    const QFontMetrics fm = entry->fontMetrics();
    const int chrome = entry->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    return entry_characters * fm.horizontalAdvance(QLatin1Char('0')) + chrome;
}

QPushButton* add_button(QVBoxLayout* layout, QWidget* parent, const char* name, const char* text)
{
    auto* button = named(new QPushButton(QString::fromUtf8(text), parent), name);
    // The name without the access key's mark, which Qt tells on its own.
    button->setAccessibleName(QString(button->text()).remove(QLatin1Char('&')));
    // Return or Enter on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    add_centred(layout, button, 5);
    return button;
}

// Once the window is shown its frame is known, on most platforms: then the
// window, frame and title bar included, is made to fit the screen's
// available area and moved into it. Where the platform tells no frame (a
// Wayland compositor's own title bar, which Qt never learns of), room for
// a title bar is left all the same, so that it is not pushed off the top.
class FitScreenWhenShown : public QObject {
public:
    explicit FitScreenWhenShown(QWidget* window) : QObject(window), window_(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            window_->removeEventFilter(this);
            fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const QRect available = window_->screen()->availableGeometry();
        QSize chrome = window_->frameGeometry().size() - window_->size();
        // Compositors that centre a window (sway) leave half of it above.
        if (chrome.height() <= 0)
            chrome.setHeight(2 * title_bar_room());
        const QSize fitting = window_->size().boundedTo(available.size() - chrome);
        if (fitting != window_->size())
            window_->resize(fitting);
        const QRect frame = window_->frameGeometry();
        const QPoint inside(
            std::clamp(frame.left(), available.left(),
                       std::max(available.left(), available.right() + 1 - frame.width())),
            std::clamp(frame.top(), available.top(),
                       std::max(available.top(), available.bottom() + 1 - frame.height())));
        if (inside != frame.topLeft())
            window_->move(inside);
    }

    // Compositors draw a line of the title font with some margin.
    int title_bar_room() const
    {
        const int line = window_->fontMetrics().height();
        return std::max(window_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window_),
                        2 * line);
    }

    QWidget* window_;
};

// The initial size, or more where the style's widgets need more: the size
// at which the whole content shows, beside the vertical scroll bar, with
// no horizontal one. Measured as the style has it, before the window shows.
QSize first_size(const MainWindow& w)
{
    w.root->ensurePolished();
    const QScrollArea* canvas = w.canvas;
    // The canvas's frame, its scroll bar and any space the style keeps
    // between them and the content.
    QSize around = canvas->size() - canvas->maximumViewportSize();
    if (canvas->style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, canvas))
        around.rwidth() += canvas->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing,
                                                        nullptr, canvas);
    QSize whole = w.content_frame->sizeHint() + around;
    // The menu bar above and the status line below.
    whole.rheight() += w.menu_bar->sizeHint().height() + w.root->statusBar()->sizeHint().height();
    return whole.expandedTo(QSize(initial_width, initial_height));
}

// The main table's widest texts: every label, the numbers at both ends of
// the bytes' range, "Calculation error", and the error messages (a bad
// group's message names the group: here one of wide letters).
telemetry::ParameterRows widest_main_rows()
{
    telemetry::ParameterRows rows = telemetry::decode_message(std::string(16, '0'));
    for (telemetry::ParameterRow& row : telemetry::decode_message(std::string(16, 'F')))
        rows.push_back(std::move(row));
    rows.push_back(telemetry::read_frame({}).rows.front());
    rows.push_back({"Error", telemetry::invalid_hex_message("WW")});
    return rows;
}

// The window, its menu bar and the scrolling canvas that holds the
// content.
void build_frame(MainWindow& w)
{
    w.root = named(new QMainWindow, "root");
    QMainWindow* root = w.root;
    root->setWindowTitle(QString::fromUtf8(app_info::window_title));
    root->setWindowIcon(program_icon());
    root->setMenuBar(make_command_bar(root));
    w.menu_bar = named(root->menuBar(), "menu_bar");
    w.menu_bar->setAccessibleName(QStringLiteral("Menu"));

    w.main_frame = named(new QFrame(root), "main_frame");
    auto* main_layout = new QVBoxLayout(w.main_frame);
    main_layout->setContentsMargins(0, 0, 0, 0);
    root->setCentralWidget(w.main_frame);

    w.canvas = named(new QScrollArea(w.main_frame), "canvas");
    w.canvas->setFrameShape(QFrame::NoFrame);
    w.canvas->setWidgetResizable(false);
    w.canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    w.canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Not a stop of its own in the Tab cycle; it still scrolls the focused
    // widget into view.
    w.canvas->setFocusPolicy(Qt::NoFocus);
    w.scrollbar = named(w.canvas->verticalScrollBar(), "scrollbar");
    main_layout->addWidget(w.canvas);

    w.content_frame = named(new QFrame, "content_frame");
}

// The picture, the field with its label, and Decode.
void add_entry_part(MainWindow& w, QVBoxLayout* content)
{
    w.top_frame = named(new QFrame(w.content_frame), "top_frame");
    auto* top_layout = new QVBoxLayout(w.top_frame);
    top_layout->setContentsMargins(0, 0, 0, 0);
    w.image_label = named(new QLabel(w.top_frame), "image_label");
    w.image_label->setAccessibleName(QStringLiteral("Picture of the KORIVA satellite"));
    top_layout->addWidget(w.image_label);
    add_centred(content, w.top_frame, 10);

    w.entry_label = named(new QLabel(QStringLiteral("Enter HEX Value:"), w.content_frame),
                          "entry_label");
    add_centred(content, w.entry_label, 5);

    w.entry = named(new QLineEdit(w.content_frame), "entry");
    // Its spoken name is the label's text.
    w.entry_label->setBuddy(w.entry);
    w.entry->setFixedWidth(entry_width(w.entry));
    // A pasted log may hold the frame at the end of a very long text; the
    // field keeps a tail of it that decodes as the whole does.
    w.entry->setMaxLength(std::numeric_limits<int>::max());
    keep_entry_text_bounded(w.entry);
    add_centred(content, w.entry, 5);

    w.decode_button = add_button(content, w.content_frame, "decode_button", "&Decode");
}

// The results table and the three Details buttons under it.
void add_results_part(MainWindow& w, QVBoxLayout* content)
{
    w.tree_frame = named(new QFrame(w.content_frame), "tree_frame");
    auto* tree_layout = new QVBoxLayout(w.tree_frame);
    tree_layout->setContentsMargins(10, 10, 10, 10);
    w.result_tree = named(make_results_table(w.tree_frame, QStringLiteral("Decoded telemetry")),
                          "result_tree");
    // Columns wide enough for every text it can show; exactly the longest
    // result's rows, measured at the current font.
    fill_results_table(w.result_tree, widest_main_rows());
    fit_columns(w.result_tree);
    fill_results_table(w.result_tree, {});
    w.result_tree->setFixedSize(results_table_width(w.result_tree),
                                results_table_height(w.result_tree, longest_result));
    tree_layout->addWidget(w.result_tree, 1, Qt::AlignLeft);
    content->addWidget(w.tree_frame, 1);

    w.data1_button = add_button(content, w.content_frame, "data1_button", "Data&1 Details");
    w.data2_button = add_button(content, w.content_frame, "data2_button", "Data&2 Details");
    w.data3_button = add_button(content, w.content_frame, "data3_button", "Data&3 Details");
}

// Every widget, named and laid out, with the picture in place.
MainWindow build_content(StartPicture picture)
{
    MainWindow w;
    build_frame(w);
    auto* content = new QVBoxLayout(w.content_frame);
    content->setSpacing(0);
    content->setContentsMargins(0, 0, 0, 0);
    // Always exactly its natural size, also when fonts or style change
    // after polishing; the canvas never stretches it.
    content->setSizeConstraint(QLayout::SetFixedSize);
    add_entry_part(w, content);
    add_results_part(w, content);
    show_picture(w.image_label, std::move(picture));
    w.canvas->setWidget(w.content_frame);

    w.announcer = make_announcer(w.root);
    // Permanent: a status tip passing over it must not hide and show it,
    // which a screen reader would take for a new announcement.
    w.root->statusBar()->addPermanentWidget(w.announcer, 1);
    return w;
}

// Within the screen it opens on (at 150 % a 1280 x 1024 screen is only
// 683 logical pixels high); the content scrolls when it is cut.
void set_first_size(const MainWindow& w)
{
    w.root->resize(first_size(w).boundedTo(w.root->screen()->availableGeometry().size()));
    new FitScreenWhenShown(w.root);
}

// The Tab order, the first focus, the wheel and the Quit key; returns the
// Quit action.
QAction* set_keys(const MainWindow& w)
{
    // Keyboard order follows the screen, from the field down.
    QWidget::setTabOrder(w.entry, w.decode_button);
    QWidget::setTabOrder(w.decode_button, w.result_tree);
    QWidget::setTabOrder(w.result_tree, w.data1_button);
    QWidget::setTabOrder(w.data1_button, w.data2_button);
    QWidget::setTabOrder(w.data2_button, w.data3_button);
    // Typing right after start goes into the field.
    w.entry->setFocus();

    new WheelBinding(w.scrollbar, w.root);

    // The desktop's Quit key ends the program, as closing the window does,
    // from any of its windows (a details window in front too); a modal box
    // still blocks it, as it blocks the rest.
    auto* quit = new QAction(QStringLiteral("Quit"), w.root);
    quit->setObjectName(QStringLiteral("quit_action"));
    quit->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Q)});
    quit->setShortcutContext(Qt::ApplicationShortcut);
    w.root->addAction(quit);
    return quit;
}

// Every connection of the window. Each handler holds only the widgets it
// uses, which live as long as root.
void connect_window(const MainWindow& w, const MenuCommands& commands, QAction* quit)
{
    QMainWindow* root = w.root;
    QObject::connect(quit, &QAction::triggered, root, &QWidget::close);
    QObject::connect(w.decode_button, &QPushButton::clicked, root,
                     [entry = w.entry, table = w.result_tree, announcer = w.announcer] {
                         on_decode(entry, table, announcer);
                     });
    const std::pair<QPushButton*, StatusByte> details[] = {{w.data1_button, StatusByte::data1},
                                                           {w.data2_button, StatusByte::data2},
                                                           {w.data3_button, StatusByte::data3}};
    for (const auto& button : details) {
        QObject::connect(
            button.first, &QPushButton::clicked, root,
            [root, entry = w.entry, announcer = w.announcer, which = button.second] {
                on_details(root, entry, announcer, which);
            });
    }
    // [qt-workaround queued-boxes] Queued: the menu bar first gives the
    // focus back to where it was, so a box returns it there and not to the
    // bar.
    QObject::connect(commands.about, &QAction::triggered, root, [root] { show_about(root); },
                     Qt::QueuedConnection);
    QObject::connect(commands.how_to_use, &QAction::triggered, root,
                     [root] { show_how_to_use(root); }, Qt::QueuedConnection);
    QObject::connect(commands.website, &QAction::triggered, root,
                     [] { open_website(QString::fromUtf8(app_info::website_url)); });
}

} // namespace

MainWindow build_main_window(StartPicture picture)
{
    MainWindow w = build_content(std::move(picture));
    const MenuCommands commands = add_menu_commands(w.menu_bar);
    set_first_size(w);
    QAction* quit = set_keys(w);
    connect_window(w, commands, quit);
    return w;
}

QString decode_outcome(const telemetry::Reading& reading)
{
    if (reading.error)
        return QString::fromStdString(*reading.error);
    return QStringLiteral("%1 rows decoded").arg(reading.rows.size());
}

void on_details(QWidget* parent, const QLineEdit* entry, QLabel* announcer, StatusByte which)
{
    // The field's text now, not what the last Decode showed. When nothing
    // opens, the status line and screen readers say why; the table stays
    // as it is. When one opens, a refusal that an earlier press left goes.
    const QString text = entry->text();
    if (show_status_details(parent, text, which)) {
        if (announcer->text().startsWith(details_refusal_lead))
            announcer->clear();
        return;
    }
    announce(announcer, details_refusal_lead + decode_outcome(read_beacon_text(text)));
}

void on_decode(const QLineEdit* entry, QTableWidget* result_tree, QLabel* announcer)
{
    const telemetry::Reading reading = read_beacon_text(entry->text());
    fill_results_table(result_tree, reading.rows);
    announce(announcer, decode_outcome(reading));
}

} // namespace ui
