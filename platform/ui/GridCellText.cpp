#include "platform/ui/GridCellText.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCache>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QStyle>
#include <QTextLayout>
#include <QWidget>
#include <array>
#include <cstring>
#include <optional>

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
long drawn = 0;

// A cell as painted over a background of one opaque colour: its pixels depend on nothing else
// than its text's key, the colours, the text's place in the cell and the pixels' format, so a cell
// painted again is copied (drawing the glyphs made most of a grid's paint).
struct CellKey {
    TextKey text;
    QSize cell;
    QPoint at;  // the text's box in the cell
    QRgb background, pen;
    int format;
    int hints;
    bool operator==(const CellKey& o) const {
        return cell == o.cell && at == o.at && background == o.background && pen == o.pen && format == o.format &&
               hints == o.hints && text == o.text;
    }
};

size_t qHash(const CellKey& k, size_t seed = 0) {
    return qHashMulti(seed, qHash(k.text), k.cell.width(), k.cell.height(), k.at.x(), k.at.y(), k.background, k.pen,
                      k.format, k.hints);
}

// The cells of the windows opened last, a few megabytes (cost in kilobytes).
QCache<CellKey, QImage>& cells() {
    static QCache<CellKey, QImage> cache(6 * 1024);
    return cache;
}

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

// The one opaque colour every pixel of the cell has once its background is painted as the style
// paints it (the selection, the cell's own brush, the alternate rows' or the view's base); none
// when that is not known to be one colour.
std::optional<QRgb> uniformBackground(const QStyleOptionViewItem& opt, const QStyle* style, const QWidget* widget) {
    QPalette::ColorGroup cg = (widget ? widget->isEnabled() : bool(opt.state & QStyle::State_Enabled)) ? QPalette::Normal
                                                                                                     : QPalette::Disabled;
    if (cg == QPalette::Normal && !(opt.state & QStyle::State_Active)) cg = QPalette::Inactive;
    QBrush brush;
    if (opt.state & QStyle::State_Selected) {
        if (!style->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, &opt, widget)) return std::nullopt;
        brush = opt.palette.brush(cg, QPalette::Highlight);
    } else if (opt.backgroundBrush.style() != Qt::NoBrush) {
        brush = opt.backgroundBrush;
    } else if (opt.features & QStyleOptionViewItem::Alternate) {
        brush = opt.palette.brush(cg, QPalette::AlternateBase);
    } else {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
        const QWidget* viewport = area ? area->viewport() : nullptr;
        if (!viewport || !viewport->autoFillBackground()) return std::nullopt;
        brush = viewport->palette().brush(viewport->backgroundRole());
    }
    if (brush.style() != Qt::SolidPattern || brush.color().alpha() != 255) return std::nullopt;
    return brush.color().rgba();
}

// The pixels' format when the painter paints plain pixels of a format the copy keeps exactly, at
// whole pixels and full opacity; 0 otherwise.
QImage::Format copiedFormat(const QPainter* p) {
    QPaintEngine* engine = p->paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || engine->type() != QPaintEngine::Raster || device->devType() != QInternal::Image) return QImage::Format_Invalid;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return QImage::Format_Invalid;
    const QTransform& t = p->deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != qRound(t.dx()) || t.dy() != qRound(t.dy()) ||
        device->devicePixelRatio() != 1 || p->opacity() != 1.0 || p->compositionMode() != QPainter::CompositionMode_SourceOver)
        return QImage::Format_Invalid;
    return format;
}

// A header section as the style paints it: its pixels depend on the style, the option's caption,
// state and places, the box's size, the palette, the fonts and the pixels' format.
struct SectionKey {
    const QStyle* style;
    QString text;
    QSize size;
    int state, position, selectedPosition, sortIndicator, orientation, alignment, elide;
    bool dragTarget;
    // The colours by role, of the group the section is painted in (each window's widgets have
    // palettes of their own, alike in colours but not in their keys).
    std::array<QRgb, QPalette::NColorRoles> colours;
    int group;
    QString font, headerFont;
    int format, hints;
    bool operator==(const SectionKey& o) const {
        return style == o.style && size == o.size && state == o.state && position == o.position &&
               selectedPosition == o.selectedPosition && sortIndicator == o.sortIndicator && orientation == o.orientation &&
               alignment == o.alignment && elide == o.elide && dragTarget == o.dragTarget && group == o.group &&
               colours == o.colours &&
               format == o.format && hints == o.hints && text == o.text && font == o.font && headerFont == o.headerFont;
    }
};

size_t qHash(const SectionKey& k, size_t seed = 0) {
    return qHashMulti(seed, quintptr(k.style), k.text, k.size.width(), k.size.height(), k.state, k.position,
                      k.selectedPosition, k.sortIndicator, k.alignment, k.colours[QPalette::Button],
                      k.colours[QPalette::ButtonText], k.font, k.format);
}

// The sections of the grids shown last (cost in kilobytes).
QCache<SectionKey, QImage>& sections() {
    static QCache<SectionKey, QImage> cache(1024);
    return cache;
}

long sectionsDrawn = 0;

}  // namespace

namespace {

// A transparent image of `size` painted by `paint` with p's font, pen, brush and hints.
template <typename Paint>
QImage* paintedOverNothing(QPainter* p, QSize size, Paint&& paint) {
    auto* image = new QImage(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    QPainter painter(image);
    painter.setFont(p->font());
    painter.setPen(p->pen());
    painter.setBrush(p->brush());
    painter.setRenderHints(p->renderHints());
    paint(&painter);
    return image;
}

}  // namespace

const QString& fontKey(const QFont& font) {
    // Equal fonts have equal keys, and a font copied from another (a widget's from its window's)
    // compares equal at once; a handful of slots covers a window's fonts.
    struct Kept {
        QFont font;
        QString key;
    };
    static std::array<std::optional<Kept>, 4> kept;
    static size_t next = 0;
    for (auto& k : kept)
        if (k && k->font == font) return k->key;
    auto& slot = kept[next];
    next = (next + 1) % kept.size();
    slot.emplace(Kept{font, font.key()});
    return slot->key;
}

bool paintKeptHeaderSection(QPainter* p, const QRect& rect, const QStyleOptionHeaderV2& opt, const QWidget* header,
                            const std::function<void(QPainter*, const QRect&)>& paint) {
    const QImage::Format format = copiedFormat(p);
    // Brushes of one colour only: the header sets a patterned brush's origin to the section.
    const bool solid = opt.palette.brush(QPalette::Button).style() == Qt::SolidPattern &&
                       opt.palette.brush(QPalette::Window).style() == Qt::SolidPattern;
    if (format == QImage::Format_Invalid || !solid || !opt.icon.isNull() || !rect.isValid() || !header ||
        !header->styleSheet().isEmpty())
        return false;
    SectionKey key{header->style(), opt.text, rect.size(), int(opt.state), int(opt.position), int(opt.selectedPosition),
                   int(opt.sortIndicator), int(opt.orientation), int(opt.textAlignment), int(opt.textElideMode),
                   opt.isSectionDragTarget, {}, int(opt.palette.currentColorGroup()), fontKey(p->font()),
                   fontKey(header->font()), int(format), int(p->renderHints())};
    for (int r = 0; r < QPalette::NColorRoles; ++r) key.colours[size_t(r)] = opt.palette.color(QPalette::ColorRole(r)).rgba();
    if (const QImage* kept = sections().object(key)) {
        p->drawImage(rect.topLeft(), *kept);
        return true;
    }
    // Painted once over nothing, then laid over what is there: a section the style fills whole
    // (as it does) copies to the same pixels.
    QImage* image = paintedOverNothing(p, rect.size(), [&](QPainter* painter) {
        ++sectionsDrawn;
        paint(painter, QRect(QPoint(0, 0), rect.size()));
    });
    p->drawImage(rect.topLeft(), *image);
    const qsizetype cost = 1 + image->sizeInBytes() / 1024;
    sections().insert(std::move(key), image, cost);
    return true;
}

long headerSectionsDrawn() { return sectionsDrawn; }

namespace {

struct ScrollBarKey {
    const QStyle* style;
    QSize size;
    int orientation, minimum, maximum, position, value, pageStep, singleStep, state, direction, format;
    bool upsideDown;
    std::array<QRgb, QPalette::NColorRoles> colours;
    bool operator==(const ScrollBarKey& o) const {
        return style == o.style && size == o.size && orientation == o.orientation && minimum == o.minimum &&
               maximum == o.maximum && position == o.position && value == o.value && pageStep == o.pageStep &&
               singleStep == o.singleStep && state == o.state && direction == o.direction && format == o.format &&
               upsideDown == o.upsideDown && colours == o.colours;
    }
};

size_t qHash(const ScrollBarKey& k, size_t seed = 0) {
    seed = qHashMulti(seed, quintptr(k.style), k.size.width(), k.size.height(), k.orientation, k.minimum, k.maximum,
                      k.position, k.value, k.pageStep, k.state, k.format);
    for (QRgb c : k.colours) seed = qHashMulti(seed, c);
    return seed;
}

// A null image: the style left some pixel of that bar uncovered, so it is painted each time.
QCache<ScrollBarKey, QImage>& scrollBars() {
    static QCache<ScrollBarKey, QImage> cache(4096);  // in kB
    return cache;
}

long barsDrawn = 0;

}  // namespace

bool paintKeptScrollBar(QPainter* p, const QStyleOptionSlider& opt, const QWidget* bar,
                        const std::function<void(QPainter*)>& paint) {
    const QImage::Format format = copiedFormat(p);
    if (format == QImage::Format_Invalid || !bar || !bar->styleSheet().isEmpty() || !opt.rect.isValid() ||
        opt.rect.topLeft() != QPoint(0, 0) || opt.activeSubControls != QStyle::SC_None)
        return false;
    ScrollBarKey key{bar->style(), opt.rect.size(), int(opt.orientation), opt.minimum, opt.maximum, opt.sliderPosition,
                     opt.sliderValue, opt.pageStep, opt.singleStep, int(opt.state), int(opt.direction), int(format),
                     opt.upsideDown, {}};
    for (int r = 0; r < QPalette::NColorRoles; ++r) key.colours[size_t(r)] = opt.palette.color(QPalette::ColorRole(r)).rgba();
    if (const QImage* kept = scrollBars().object(key)) {
        if (kept->isNull()) return false;
        p->drawImage(QPoint(0, 0), *kept);
        return true;
    }
    QImage* image = paintedOverNothing(p, opt.rect.size(), [&](QPainter* painter) {
        ++barsDrawn;
        paint(painter);
    });
    bool covered = true;
    for (int y = 0; covered && y < image->height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image->constScanLine(y));
        for (int x = 0; x < image->width(); ++x)
            if (qAlpha(line[x]) != 255) {
                covered = false;
                break;
            }
    }
    if (!covered) {
        // Painted where it is, as the bar paints itself; the copy would blend its edges anew.
        delete image;
        scrollBars().insert(std::move(key), new QImage, 1);
        return false;
    }
    p->drawImage(QPoint(0, 0), *image);
    const qsizetype cost = 1 + image->sizeInBytes() / 1024;
    scrollBars().insert(std::move(key), image, cost);
    return true;
}

long scrollBarsDrawn() { return barsDrawn; }

long textCellLayoutsMade() { return made; }
long textCellsDrawn() { return drawn; }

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
    const QPalette::ColorGroup textGroup = opt.state & QStyle::State_Enabled
                                               ? (opt.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive)
                                               : QPalette::Disabled;
    const QColor pen = opt.palette.color(textGroup, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
    // A cell over one colour, without the focus frame or the pointer over it, is copied as
    // painted before.
    std::optional<CellKey> copy;
    if (!opt.text.isEmpty() && !(opt.state & (QStyle::State_HasFocus | QStyle::State_MouseOver)) && pen.alpha() == 255) {
        const QImage::Format format = copiedFormat(p);
        const std::optional<QRgb> background = format != QImage::Format_Invalid ? uniformBackground(opt, style, widget) : std::nullopt;
        if (background) {
            const bool wrap = opt.features & QStyleOptionViewItem::WrapText;
            copy = CellKey{{opt.text, opt.font, textRect.size(), int(opt.displayAlignment), int(opt.textElideMode), int(opt.direction), wrap},
                           cell.size(), textRect.topLeft() - cell.topLeft(), *background, pen.rgba(), int(format), int(p->renderHints())};
            if (const QImage* kept = cells().object(*copy)) {
                p->drawImage(cell.topLeft(), *kept);
                return true;
            }
        }
    }
    TextEntry* text = opt.text.isEmpty() ? nullptr : entryFor(opt, textRect.size());
    if (!opt.text.isEmpty() && !text) return false;
    if (copy && cell.width() > 0 && cell.height() > 0) {
        // Painted once on the cell's colour in the pixels' own format, then copied there.
        QImage image(cell.size(), QImage::Format(copy->format));
        image.fill(QColor::fromRgba(copy->background));
        {
            QPainter painter(&image);
            painter.setRenderHints(p->renderHints());
            painter.setPen(pen);
            ++drawn;
            text->layout.draw(&painter, QPointF(copy->at.x(), copy->at.y() + text->top));
        }
        auto* kept = new QImage(image.convertToFormat(QImage::Format_RGB32));
        p->drawImage(cell.topLeft(), *kept);
        const qsizetype cost = 1 + kept->sizeInBytes() / 1024;
        cells().insert(std::move(*copy), kept, cost);
        return true;
    }

    p->save();
    p->setClipRegion(p->hasClipping() ? (p->clipRegion() & cell) : QRegion(cell));
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, widget);
    if (text) {
        p->setPen(pen);
        ++drawn;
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
