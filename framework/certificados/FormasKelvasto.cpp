/*
 * Supplies two constant position tables for separate forms, each built on its first call and
 * shared by reference.
 */
#include "framework/certificados/FormasKelvasto.h"

namespace certificados::formas {

const Forma& Kelvasto() {
    // Ten rows from 14 end at row 23, directly above the block on row 24; place is the one field
    // left out.
    static const Forma f{14, 10, 5, 78, 95, 111,
                         {{24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24}, {27, 94},
                          {28, 28}, {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61}, {0, 0}, {33, 95},
                          {33, 105}, {33, 134}},
                         132, 125};
    return f;
}

const Forma& Tuvrel() {
    // Eleven rows from 12 end at row 22, so row 23 stays free; changing either number must keep
    // the body above row 24.
    static const Forma f{12, 11, 7, 75, 95, 120,
                         {{24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23}, {27, 89},
                          {28, 32}, {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64}, {0, 0}, {34, 87},
                          {34, 95}, {34, 132}},
                         130, 125};
    return f;
}

}  // namespace certificados::formas
