#pragma once
// The Kelvasto and Tuvrel certificate forms: one form for edible and inedible products, the
// observation at the description's column, the data block's first line on the row after the
// body (Tuvrel's one row lower) and no place field.
#include "framework/certificados/Forma.h"

namespace certificados::formas {

const Forma& Kelvasto();
const Forma& Tuvrel();

}  // namespace certificados::formas
