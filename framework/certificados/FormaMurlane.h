#pragma once
// The Murlane certificate form, which Crovane and MurlaneNorte print on too: twelve item lines
// from row 11, the data block on rows 24 to 34, the "CONTINUA..." column, the asterisk line of
// 73, observation pieces (and Crovane's framed observation) of 126 characters at the
// description's column; the firm's field on row 28 is the company's name MurlaneNorte prints.
#include "framework/certificados/Forma.h"

namespace certificados::formas {

const Forma& Murlane();

}  // namespace certificados::formas
