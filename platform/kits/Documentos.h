#pragma once
// Check digits of the Brazilian taxpayer numbers: CPF (natural person, 11 digits) and
// CNPJ (legal person, 14 digits; called CGC before 1998, hence TCheckCGC).
#include <QString>

namespace kits {

// The digits of a text, everything else dropped ("123.456.789-09" -> "12345678909").
QString SoDigitos(const QString& text);

// True when the text has at least one digit and all its digits are the same.
bool TodosDigitosIguais(const QString& text);

// Check digits only: exactly 11 (CPF) or 14 (CNPJ) digits once punctuation is dropped, and both
// check digits right. "111.111.111-11" passes here, as its digits do add up.
bool DigitosCPFConferem(const QString& cpf);
bool DigitosCNPJConferem(const QString& cnpj);

// A usable document: check digits right and not made of one repeated digit.
bool CPFValido(const QString& cpf);
bool CNPJValido(const QString& cnpj);

// The check components the entity windows drop on a form: give the number, ask whether it is
// valid. They check the digits only; a caller that rejects repeated digits asks
// TodosDigitosIguais itself, because it reacts to that case differently.
class TCheckCPF {
 public:
  QString CPF;
  bool Valido() const { return DigitosCPFConferem(CPF); }
  bool Confere(const QString& cpf) {
    CPF = cpf;
    return Valido();
  }
};

class TCheckCGC {
 public:
  QString CGC;
  bool Valido() const { return DigitosCNPJConferem(CGC); }
  bool Confere(const QString& cgc) {
    CGC = cgc;
    return Valido();
  }
};

}  // namespace kits
