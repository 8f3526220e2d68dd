/*
 * Checks CPF and CNPJ numbers by their two modulo 11 check digits. The text is first reduced to
 * its digits and its length tested, because the weighted sum reads one digit per weight without a
 * bounds check of its own. The stricter pair of functions also refuses one repeated digit.
 */
#include "platform/kits/Documentos.h"

#include <vector>

namespace kits {

namespace {

// Modulo 11 check digit over `digits` with the weights given left to right:
// remainder below 2 gives 0, otherwise 11 minus the remainder.
int DigitoModulo11(const QString& digits, const std::vector<int>& weights) {
  int sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) sum += digits.at(static_cast<int>(i)).digitValue() * weights[i];
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString SoDigitos(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out.append(c);
  return out;
}

bool TodosDigitosIguais(const QString& text) {
  const QString d = SoDigitos(text);
  if (d.isEmpty()) return false;
  for (QChar c : d)
    if (c != d.front()) return false;
  return true;
}

bool DigitosCPFConferem(const QString& cpf) {
  const QString d = SoDigitos(cpf);
  if (d.size() != 11) return false;
  const int d1 = DigitoModulo11(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  // The tenth weight takes in the first check digit as typed. For 123456789-09 the sums are 210
  // and 255, the remainders 1 and 2, and the digits 0 and 9.
  const int d2 = DigitoModulo11(d, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
  return d.at(9).digitValue() == d1 && d.at(10).digitValue() == d2;
}

bool DigitosCNPJConferem(const QString& cnpj) {
  const QString d = SoDigitos(cnpj);
  if (d.size() != 14) return false;
  const int d1 = DigitoModulo11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  const int d2 = DigitoModulo11(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  return d.at(12).digitValue() == d1 && d.at(13).digitValue() == d2;
}

bool CPFValido(const QString& cpf) { return DigitosCPFConferem(cpf) && !TodosDigitosIguais(cpf); }

bool CNPJValido(const QString& cnpj) { return DigitosCNPJConferem(cnpj) && !TodosDigitosIguais(cnpj); }

}  // namespace kits
