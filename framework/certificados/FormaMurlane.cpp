/*
 * Supplies one constant table of print positions, built on the first call and returned by
 * reference.
 */
#include "framework/certificados/FormaMurlane.h"

namespace certificados::formas {

const Forma& Murlane() {
    // The pairs follow the order of Campo, so {0, 0} leaves out shipping point, origin and place.
    static const Forma f{11, 12, 9, 76, 97, 110,
                         {{24, 22}, {24, 52}, {24, 76}, {24, 97}, {24, 116}, {0, 0}, {26, 86}, {28, 30}, {27, 86},
                          {0, 0}, {28, 86}, {29, 29}, {29, 86}, {30, 30}, {30, 86}, {31, 61}, {0, 0}, {34, 76},
                          {34, 86}, {34, 126}},
                         126, 124, 73};
    return f;
}

}  // namespace certificados::formas
