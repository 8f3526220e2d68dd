#include "platform/ui/GridCellText.h"

#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <cstring>

namespace ui {

namespace {

// What a cell's text as drawn depends on.
struct TextKey {
    QString text;
    QFont font;
    QSize box;  // the text's part of the cell
    int alignment;
    int elide;
    int direction;
    bool wrap;
    bool operator==(const TextKey& o) const {
        return box == o.box && alignment == o.alignment && elide == o.elide && direction == o.direction &&
               wrap == o.wrap && text == o.text && font == o.font;
    }
};

size_t qHash(const TextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.font, k.box.width(), k.box.height(), k.alignment, k.elide, k.direction, k.wrap);
}

// The lines as drawn and where they start below the top of the text's box.
struct TextEntry {
    QTextLayout layout;
    qreal top = 0;
};

// A window shows a few hundred cells; the texts of the windows opened last are kept, a long text
// counting for as many short ones as its length makes.
QCache<TextKey, TextEntry>& layouts() {
    static QCache<TextKey, TextEntry> cache(2048);
    return cache;
}

long made = 0;

// Lines of the box's width until the text ends or, with a height, until the next line would not
// fit (`lastShown` then names the last line that does).
void layOut(QTextLayout& layout, const QTextOption& option, int width, int height = -1, int* lastShown = nullptr) {
    ++made;
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    if (lastShown) *lastShown = -1;
    qreal y = 0;
    layout.beginLayout();
    for (int i = 0;; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        if (height > 0 && lastShown && y + line.height() > height) {
            if (layout.createLine().isValid()) *lastShown = i;
            break;
        }
    }
    layout.endLayout();
}

// The text the cell shows: the lines in sight, a line wider than the box or the last one in sight
// of a longer text cut short with the ellipsis; placed by the whole text's height.
TextEntry* entryFor(const QStyleOptionViewItem& opt, const QSize& box) {
    const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
    const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
    TextKey key{opt.text, opt.font, box, int(opt.displayAlignment), int(opt.textElideMode), int(opt.direction), wrap};
    if (TextEntry* e = layouts().object(key)) return e;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    option.setTextDirection(opt.direction);
    option.setAlignment(alignment);
    auto* e = new TextEntry;
    QTextLayout& whole = e->layout;
    whole.setText(opt.text);
    whole.setFont(opt.font);
    int lastShown = -1;
    layOut(whole, option, box.width(), opt.displayAlignment & Qt::AlignVCenter ? box.height() : -1, &lastShown);
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                             whole.boundingRect().size().toSize(), QRect(QPoint(0, 0), box));
    e->top = placed.top();
    QString shown;
    qreal height = 0;
    const int lines = whole.lineCount();
    for (int i = 0; i < lines; ++i) {
        const QTextLine line = whole.lineAt(i);
        height += line.height();
        if (height + placed.top() <= 0) {  // above the box
            e->top += line.height();
            continue;
        }
        QString part = opt.text.mid(line.textStart(), line.textLength());
        const bool tooWide = line.naturalTextWidth() > box.width();
        bool cut = lastShown == i;
        if (!tooWide && i + 1 < lines) {
            // Cut when less than half the next line would be in sight.
            const int next = int(height + whole.lineAt(i + 1).height() / 2);
            if (next + placed.top() > box.height()) cut = true;
        }
        if (tooWide || cut) {
            if (cut) {
                if (part.endsWith(QChar::LineSeparator)) part.chop(1);
                part += QChar(0x2026);
            }
            shown += QFontMetrics(opt.font).elidedText(part, opt.textElideMode, box.width());
            if (i < lines - 1 && !shown.endsWith(QChar::LineSeparator)) shown += QChar::LineSeparator;
        } else {
            shown += part;
        }
        if (height + placed.top() >= box.height() - 1 || (lastShown >= 0 && lastShown == i)) break;
    }
    if (shown != opt.text || lastShown >= 0) {
        whole.clearLayout();
        whole.setText(shown);
        layOut(whole, option, box.width());
    }
    TextEntry* kept = e;
    const qsizetype cost = 1 + opt.text.size() / 32;
    if (!layouts().insert(std::move(key), e, cost)) return nullptr;  // deleted by the cache
    return kept;
}

// The style whose item painting this follows (the platform's own, without a style sheet).
bool followedStyle(const QStyle* style) {
    return style && std::strcmp(style->metaObject()->className(), "QFusionStyle") == 0;
}

bool plainText(const QString& text) {
    for (QChar c : text)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\x9c')
            return false;
    return true;
}

}  // namespace

long textCellLayoutsMade() { return made; }

bool paintTextCell(QPainter* p, const QStyleOptionViewItem& opt) {
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    constexpr auto notPlain = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    if (!followedStyle(style) || (opt.features & notPlain) || (opt.state & QStyle::State_Editing) ||
        !opt.showDecorationSelected || opt.decorationPosition != QStyleOptionViewItem::Left || !plainText(opt.text))
        return false;
    // Without check box or icon the text takes the whole cell.
    const QRect cell = opt.rect;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = cell.adjusted(margin, 0, -margin, 0);
    TextEntry* text = opt.text.isEmpty() ? nullptr : entryFor(opt, textRect.size());
    if (!opt.text.isEmpty() && !text) return false;

    p->save();
    p->setClipRegion(p->hasClipping() ? (p->clipRegion() & cell) : QRegion(cell));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, widget);
    if (text) {
        QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
        p->setPen(opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        text->layout.draw(p, QPointF(textRect.x(), textRect.top() + text->top));
    }
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &opt, widget);
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup cg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(cg, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, widget);
    }
    p->restore();
    return true;
}

}  // namespace ui
