#pragma once
// The Quenvar-family certificate forms the order-based and the invoice-based certificates print
// on: the body (first row, rows, line columns) and the data block's twenty positions, in the
// form's field order (invoice numbers, series, page weight, page quantity, temperature, shipping
// point, sender, firm or brand, consignee, inspection number or origin, shipper, transport,
// destination, seal time, seal number, copies, place, day, month, year). One table per form; each
// unit says what its cells print there.
#include "framework/certificados/Forma.h"

namespace certificados::formas {

using FormaQuenvar = Forma;

// Quenvar's edible form (also Quenvar Yorva's only one).
const FormaQuenvar& QuenvarComestivel();
// Quenvar's inedible form (also Fenwik's inedible one on the invoice certificates).
const FormaQuenvar& QuenvarNaoComestivel();
// Quenvar Parvone's form (the place at column 62).
const FormaQuenvar& QuenvarParvone();
// Fenwik's edible form (the plant's columns four to the right).
const FormaQuenvar& FenwikComestivel();

}  // namespace certificados::formas
