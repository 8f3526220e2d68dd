#pragma once
// What the employee and outsourced-worker windows do alike with a record of MERIX_RH.FUNCIONARIO:
// small reads, the refusal of a save rule, the company's FPAS, the codes turned into ids, the
// numeric reference held by another person, the SEFIP occurrence, the PIS check, a person's
// first code and its reservation at the save.
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/db/Query.h"
#include "platform/db/Value.h"

class QWidget;
namespace ui {
class TDBEdit;
class TPageControl;
class TTabSheet;
}  // namespace ui

namespace staff {

bool Editando(const db::Dataset& ds);
bool Vazio(const db::Field& f);
std::string Texto(const db::Value& v);
// First column of the first row of `sql` with `params` bound by name; Null without a row.
db::Value Valor(const std::string& sql, std::initializer_list<std::pair<const char*, db::Value>> params);
// A save rule's refusal: its message, its page shown, its field focused, the post ended quietly.
[[noreturn]] void Recusa(const std::string& texto, unsigned icone, ui::TPageControl* paginas, ui::TTabSheet* pagina,
                         QWidget* foco);

// CODIGO_FPAS and DESCRICAO_FPAS of the company's payroll parameter (both Null without one).
std::pair<db::Value, db::Value> FpasDaEmpresa(const db::Value& empresa);
// The ids of the record's codes (FPAS, marital status, nationalities, race, bond, instruction),
// an empty code looked up as 0.
void CodigosEmIds(db::Dataset& q);
// The refusal's text when another person's record holds the record's numeric reference (empty
// taken as 0); empty when none does.
std::string ReferenciaDeOutro(db::Dataset& q);
// "O Funcionário: ... já cadastrado para empresa ...!" for the record.
std::string JaCadastradoNaEmpresa(db::Dataset& q);
// ID_OCORRENCIA_SEFIP from the record's code (cleared without one); false for an unknown code.
bool ResolveOcorrenciaSefip(db::Dataset& q);
bool PisValido(const std::string& pis);
// The PIS edit's exit: a typed number that is no valid PIS gets "Número do PIS/PASEP Inválido!" and
// the focus back.
void ConferePisAoSair(ui::TDBEdit* edit);
// The code of a person's new record: the entity's id for its first, else the entity sequence's next.
db::Value CodigoNovoFuncionario(const db::Value& entidade);
// In the save's transaction: the entity's row locked, so two workstations saving a person's
// first record wait for each other; a new record whose code was taken meanwhile draws one from
// the sequence. True when the code changed.
bool ReservaCodigoFuncionario(db::Dataset& q);

}  // namespace staff
