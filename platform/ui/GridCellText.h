#pragma once
// The text cells of the grids, painted as the style paints an item view's cell (background,
// selection, text in the cell's font, colour, alignment and elision, focus frame) with each text's
// layout kept: Qt's item painting lays a cell's text out and shapes it five times at every paint,
// which made most of a window's first paint. A cell over a background of one colour is kept as
// painted and copied when painted again with the same text, colours and size.
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <functional>

namespace ui {

// Paints the cell when it is plain text under the style whose item painting this follows; false
// (nothing painted) for any other cell (a check box, an icon, wrapped or multi-line text, an open
// editor, another style or a style sheet): the style paints those.
bool paintTextCell(QPainter* painter, const QStyleOptionViewItem& option);

// Paints a header section through `paint` (the header's own painting, given a painter and the
// section's box) once for each caption, state, size, style, palette and font, and copies it when
// painted again; false (nothing painted) where a copy would not be exact: the caller paints.
bool paintKeptHeaderSection(QPainter* painter, const QRect& rect, const QStyleOptionHeaderV2& option,
                            const QWidget* header, const std::function<void(QPainter*, const QRect&)>& paint);
// A font's key (QFont::key()), kept for the last fonts asked: the key is the font written out
// as text, and the grids ask it for every header section they paint and at every fit of their
// columns, nearly always of the same few fonts.
const QString& fontKey(const QFont& font);

// Paints a scroll bar through `paint` (its own painting) once for each size, range, position,
// state, style and palette, and copies it when painted again: the style's scroll bar (bevels and
// gradients) cost a grid's paint as much as its captions. Copied only where the style covered
// every pixel of the bar (a copy is then exact); false (nothing painted) where no copy is kept:
// the caller paints.
bool paintKeptScrollBar(QPainter* painter, const QStyleOptionSlider& option, const QWidget* bar,
                        const std::function<void(QPainter*)>& paint);
// The scroll bars painted so far by the style (not copied as painted before).
long scrollBarsDrawn();

// The header sections painted so far by the style (not copied as painted before).
long headerSectionsDrawn();

// The text layouts made so far (each kept for its text, font, width and alignment).
long textCellLayoutsMade();
// The times a cell's text was drawn glyph by glyph (not copied as painted before).
long textCellsDrawn();

}  // namespace ui
