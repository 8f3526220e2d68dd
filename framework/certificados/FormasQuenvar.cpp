/*
 * Four constant tables of print coordinates, each a function-local static built at the first call
 * and handed out by the same const reference from then on. The opening numbers give the body's
 * first row, its row count and then its columns; the block starts below the body's end: 16 and 18
 * fill rows 16 to 33, and the first cell sits at row 35.
 */
#include "framework/certificados/FormasQuenvar.h"

namespace certificados::formas {

const FormaQuenvar& QuenvarComestivel() {
    static const FormaQuenvar f{16, 18, 8, 80, 103, 122,
                                {{35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106},
                                 {39, 37}, {39, 106}, {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49},
                                 {45, 106}, {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
    return f;
}

const FormaQuenvar& QuenvarNaoComestivel() {
    static const FormaQuenvar f{19, 14, 8, 78, 100, 119,
                                {{34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106},
                                 {38, 37}, {38, 106}, {40, 49}, {40, 106}, {42, 36}, {42, 106}, {45, 49},
                                 {45, 106}, {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150}}};
    return f;
}

const FormaQuenvar& QuenvarParvone() {
    static const FormaQuenvar f{17, 12, 8, 85, 106, 130,
                                {{29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106},
                                 {35, 37}, {35, 106}, {37, 40}, {37, 106}, {39, 34}, {39, 106}, {41, 49},
                                 {41, 106}, {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150}}};
    return f;
}

// The body's columns and the first sixteen cells sit four columns to the right of the edible
// table, but place, day, month and year go up to row 49 and to the left instead.
const FormaQuenvar& FenwikComestivel() {
    static const FormaQuenvar f{18, 16, 12, 84, 107, 126,
                                {{35, 34}, {35, 64}, {35, 84}, {35, 107}, {35, 126}, {37, 41}, {37, 110},
                                 {39, 41}, {39, 110}, {41, 53}, {41, 110}, {43, 40}, {43, 110}, {45, 53},
                                 {45, 110}, {47, 103}, {49, 57}, {49, 96}, {49, 112}, {49, 146}}};
    return f;
}

}  // namespace certificados::formas
