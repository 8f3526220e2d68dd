/*
 * Supplies two constant position tables, one per form variant, each built on its first call and
 * shared by reference.
 */
#include "framework/certificados/FormaZoltre.h"

namespace certificados::formas {

const Forma& ZoltreComestivel() {
    // Ten rows from 15 end at row 24, just above the block. The asterisk length is not given and
    // stays 0.
    static const Forma f{15, 10, 4, 72, 92, 109,
                         {{25, 22}, {25, 55}, {25, 72}, {25, 92}, {25, 109}, {27, 33}, {27, 89}, {28, 33}, {28, 89},
                          {29, 33}, {29, 89}, {30, 33}, {30, 89}, {31, 33}, {31, 89}, {33, 71}, {35, 62}, {35, 94},
                          {35, 107}, {35, 130}},
                         132, 124};
    return f;
}

const Forma& ZoltreNaoComestivel() {
    // Twelve rows from 12 end at row 23, leaving row 24 free before the block.
    static const Forma f{12, 12, 4, 76, 96, 113,
                         {{25, 22}, {25, 55}, {25, 76}, {25, 96}, {25, 113}, {0, 0}, {27, 89}, {0, 0}, {28, 89},
                          {0, 0}, {29, 89}, {0, 0}, {30, 89}, {31, 33}, {31, 89}, {0, 0}, {0, 0}, {35, 75},
                          {35, 103}, {35, 121}},
                         132, 124};
    return f;
}

}  // namespace certificados::formas
