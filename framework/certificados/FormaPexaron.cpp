/*
 * Supplies one constant table that joins the form's positions with its page set-up and text
 * widths.
 */
#include "framework/certificados/FormaPexaron.h"

namespace certificados::formas {

const FormaPexaron& Pexaron() {
    // Ninety asterisks from column 3 end at column 92, inside the 94-column page.
    static const FormaPexaron f{
        {12, 10, 4, 55, 66, 78,
         {{24, 12}, {24, 45}, {0, 0}, {0, 0}, {24, 75}, {34, 47}, {26, 18}, {28, 23}, {26, 56}, {27, 17}, {28, 56},
          {29, 18}, {29, 53}, {30, 24}, {31, 13}, {32, 55}, {0, 0}, {34, 66}, {34, 71}, {34, 89}},
         86, 4, 90},
        44, 94, print::S10cpp,
        50, 10, 7,
        21,
        3,
    };
    return f;
}

}  // namespace certificados::formas
