#pragma once
// Zoltre's certificate form, edible and inedible: the inedible body starts higher, its weight,
// quantity and temperature columns lie four to the right of the edible ones (the edible form's
// shift of -4), and both data blocks start on row 25; the inedible form has no shipping point,
// brand, origin, transport, copies or place.
#include "framework/certificados/Forma.h"

namespace certificados::formas {

const Forma& ZoltreComestivel();
const Forma& ZoltreNaoComestivel();

}  // namespace certificados::formas
