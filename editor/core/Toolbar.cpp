/*
 * Builds the fixed toolbar from a table of buttons and separators; each button has a caption, an
 * SVG icon rendered at one and two times size, a starting enabled state and a command. Every row,
 * separators included, takes one place in places_, so a button's index counts separators. A click
 * is reported as ButtonClicked with that index; the toolbar does not run the command itself.
 * Callers map an index to its command with ButtonCommand and switch buttons with SetButtonEnabled.
 */
#include "core/Toolbar.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolButton>

#include <array>

// Resources of a static library must be registered by hand.
static void RegisterIcons() { Q_INIT_RESOURCE(icons); }

namespace {

struct ButtonSpec {
    const char16_t* caption;  // nullptr: a separator
    int image;
    bool enabled;
    Command command;
};

// Count is not a real command, so it marks a place that runs nothing.
constexpr Command kNone = Command::Count;

// Index order is the button's address; 重复 stands before 撤销 here. 运行
// is the menu's 调试, 帮助 the menu's 帮助文档.
constexpr std::array<ButtonSpec, 14> kButtons{{
    {nullptr, -1, true, kNone},
    {u"新建", 0, true, Command::NewDocument},
    {u"打开", 1, true, Command::OpenDocument},
    {u"保存", 2, true, Command::SaveDocument},
    {nullptr, -1, true, kNone},
    {u"剪切", 3, false, Command::Cut},
    {u"复制", 4, false, Command::Copy},
    {u"粘贴", 5, true, Command::Paste},
    {u"重复", 7, false, Command::Redo},
    {u"撤销", 8, false, Command::Undo},
    {u"清空", 9, true, Command::Clear},
    {nullptr, -1, true, kNone},
    {u"运行", 13, true, Command::RunScript},
    {u"帮助", 16, true, Command::OpenScriptGuide},
}};

// The image list has 17 places; the buttons use these. Our artwork is
// square, so the images are 16 x 16.
const char* ImageFile(int image)
{
    // Images not listed here give no file, and so a button without an icon.
    switch (image) {
    case 0: return ":/icons/new.svg";
    case 1: return ":/icons/open.svg";
    case 2: return ":/icons/save.svg";
    case 3: return ":/icons/cut.svg";
    case 4: return ":/icons/copy.svg";
    case 5: return ":/icons/paste.svg";
    case 7: return ":/icons/redo.svg";
    case 8: return ":/icons/undo.svg";
    case 9: return ":/icons/clear.svg";
    case 13: return ":/icons/run.svg";
    case 16: return ":/icons/help.svg";
    default: return nullptr;
    }
}

constexpr QSize kImageSize(16, 16);

QPixmap Render(QSvgRenderer& svg, qreal scale)
{
    // At scale 2 a 16 x 16 image becomes a 32 x 32 pixmap; the device pixel ratio makes it count
    // as 16 x 16, so high-density screens use the sharper copy.
    QPixmap pixmap(kImageSize * scale);
    // Filled first, since a new pixmap's contents are undefined and the SVG may not paint every
    // pixel.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon ImageIcon(int image)
{
    const char* file = ImageFile(image);
    // No file, or an SVG that fails to load, gives an empty icon, and the button shows its caption
    // alone.
    if (!file) return {};
    QSvgRenderer svg{QString::fromLatin1(file)};
    if (!svg.isValid()) return {};
    QIcon icon;
    icon.addPixmap(Render(svg, 1));
    icon.addPixmap(Render(svg, 2));
    return icon;
}

// Looks as the toolbar's own buttons do; the hint text stays empty.
QToolButton* MakeButton(const ButtonSpec& spec, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf16(spec.caption));
    button->setIcon(ImageIcon(spec.image));
    button->setIconSize(kImageSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(spec.enabled);
    return button;
}

}  // namespace

Toolbar::Toolbar(QWidget* parent) : QToolBar(parent)
{
    // Must run before any ":/icons/" path is read.
    RegisterIcons();
    setMovable(false);
    setFloatable(false);
    setIconSize(kImageSize);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const ButtonSpec& spec : kButtons) {
        if (!spec.caption) {
            addSeparator();
            // A separator takes a place of its own, so the indexes of later buttons count it.
            places_.append({nullptr, kNone});
            continue;
        }
        // Read before the append, so it equals the place this button takes.
        const int index = int(places_.size());
        QToolButton* button = MakeButton(spec, this);
        addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, index] { emit ButtonClicked(index); });
        places_.append({button, spec.command});
    }
}

QString Toolbar::ButtonCaption(int index) const
{
    QToolButton* button = Button(index);
    return button ? button->text() : QString();
}

std::optional<Command> Toolbar::ButtonCommand(int index) const
{
    if (!Button(index)) return std::nullopt;
    return places_[index].command;
}

QToolButton* Toolbar::Button(int index) const
{
    // Null both for a separator's place and for an index outside places_.
    return index >= 0 && index < places_.size() ? places_[index].button : nullptr;
}

bool Toolbar::IsButtonEnabled(int index) const
{
    QToolButton* button = Button(index);
    return button && button->isEnabled();
}

void Toolbar::SetButtonEnabled(int index, bool enabled)
{
    if (QToolButton* button = Button(index)) button->setEnabled(enabled);
}
