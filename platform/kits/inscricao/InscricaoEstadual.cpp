// State-registration (inscrição estadual) checker, loaded by name at run time.
// Each state's tax office publishes its own length, prefix and check-digit rule; one function
// per state below. Input: the registration (dots already removed by the caller, other
// punctuation may remain) and the state abbreviation in any case. Result: 0 valid, 1 invalid.
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {

using Digits = std::string;  // only '0'..'9'

int At(const Digits& d, size_t i) { return d[i] - '0'; }

// Weighted sum of the first weights.size() digits, starting at `from`.
int Soma(const Digits& d, std::initializer_list<int> weights, size_t from = 0) {
  int sum = 0;
  size_t i = from;
  for (int w : weights) sum += At(d, i++) * w;
  return sum;
}

// Remainder below 2 gives 0, otherwise 11 minus the remainder: the most common rule.
int Mod11Resto01Zero(int sum) {
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder, 10 and 11 becoming 0.
int Mod11DezOnzeZero(int sum) {
  const int d = 11 - sum % 11;
  return d >= 10 ? 0 : d;
}

bool StartsWith(const Digits& d, const char* prefix) { return d.rfind(prefix, 0) == 0; }

// --- one rule per state -------------------------------------------------------------------

bool AC(const Digits& d) {
  if (d.size() != 13 || !StartsWith(d, "01")) return false;
  const int d1 = Mod11DezOnzeZero(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (At(d, 11) != d1) return false;
  return At(d, 12) == Mod11DezOnzeZero(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool AL(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "24")) return false;
  // Third digit: kind of company (0 normal, 3 rural producer, 5 substitute, 7 street vendor, 8 micro).
  if (std::strchr("03578", d[2]) == nullptr) return false;
  int dv = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
  if (dv == 10) dv = 0;
  return At(d, 8) == dv;
}

bool AP(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "03")) return false;
  const long n = std::stol(d.substr(0, 8));
  int p = 0, dz = 0;
  if (n <= 3017000) {
    p = 5;
    dz = 0;
  } else if (n <= 3019022) {
    p = 9;
    dz = 1;
  }
  int dv = 11 - (p + Soma(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
  if (dv == 10) dv = 0;
  else if (dv == 11) dv = dz;
  return At(d, 8) == dv;
}

bool AM(const Digits& d) {
  if (d.size() != 9) return false;
  const int sum = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2});
  const int dv = sum < 11 ? 11 - sum : Mod11Resto01Zero(sum);
  return At(d, 8) == dv;
}

bool BA(const Digits& d) {
  if (d.size() != 8 && d.size() != 9) return false;
  // The digit that picks the modulus is the first (8 digits) or the second (9 digits).
  const bool nove = d.size() == 9;
  const char seletor = nove ? d[1] : d[0];
  const bool mod10 = std::strchr("0123458", seletor) != nullptr;
  auto dv = [&](int sum) {
    if (mod10) {
      const int r = sum % 10;
      return r == 0 ? 0 : 10 - r;
    }
    return Mod11Resto01Zero(sum);
  };
  // The second check digit (last position) is computed first, over the base digits; the first
  // one over the base digits followed by the second check digit.
  const size_t base = d.size() - 2;
  int sum2 = 0;
  for (size_t i = 0; i < base; ++i) sum2 += At(d, i) * static_cast<int>(base + 1 - i);
  const int dv2 = dv(sum2);
  if (At(d, base + 1) != dv2) return false;
  int sum1 = 0;
  for (size_t i = 0; i < base; ++i) sum1 += At(d, i) * static_cast<int>(base + 2 - i);
  sum1 += dv2 * 2;
  return At(d, base) == dv(sum1);
}

bool CE(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11DezOnzeZero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool DF(const Digits& d) {
  if (d.size() != 13 || !(StartsWith(d, "07") || StartsWith(d, "08"))) return false;
  const int d1 = Mod11DezOnzeZero(Soma(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
  if (At(d, 11) != d1) return false;
  return At(d, 12) == Mod11DezOnzeZero(Soma(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ES(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool GO(const Digits& d) {
  if (d.size() != 9) return false;
  const int prefixo = std::stoi(d.substr(0, 2));
  if (!(prefixo == 10 || prefixo == 11 || prefixo == 15 || (prefixo >= 20 && prefixo <= 29))) return false;
  const long n = std::stol(d.substr(0, 8));
  // This one number was issued with either check digit.
  if (n == 11094402) return d[8] == '0' || d[8] == '1';
  const int r = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
  int dv;
  if (r == 0) dv = 0;
  else if (r == 1) dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
  else dv = 11 - r;
  return At(d, 8) == dv;
}

bool MA(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "12")) return false;
  return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool MT(Digits d) {
  // Eleven digits; shorter numbers are completed with zeros on the left.
  if (d.empty() || d.size() > 11) return false;
  d.insert(0, 11 - d.size(), '0');
  return At(d, 10) == Mod11Resto01Zero(Soma(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool MS(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "28")) return false;
  return At(d, 8) == Mod11DezOnzeZero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool MG(const Digits& d) {
  if (d.size() != 13) return false;
  // First check digit: a zero goes in after the municipality code, the twelve digits are
  // multiplied alternately by 1 and 2, the digits of the products are added, and the check
  // digit is what takes the sum up to the next multiple of ten.
  const Digits comZero = d.substr(0, 3) + "0" + d.substr(3, 8);
  int sum = 0;
  for (size_t i = 0; i < comZero.size(); ++i) {
    const int p = At(comZero, i) * (i % 2 == 0 ? 1 : 2);
    sum += p / 10 + p % 10;
  }
  const int d1 = (10 - sum % 10) % 10;
  if (At(d, 11) != d1) return false;
  return At(d, 12) == Mod11Resto01Zero(Soma(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool PA(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "15")) return false;
  return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool PB(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11DezOnzeZero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool PR(const Digits& d) {
  if (d.size() != 10) return false;
  if (At(d, 8) != Mod11Resto01Zero(Soma(d, {3, 2, 7, 6, 5, 4, 3, 2}))) return false;
  return At(d, 9) == Mod11Resto01Zero(Soma(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool PE(const Digits& d) {
  if (d.size() == 9) {  // e-Fisco
    if (At(d, 7) != Mod11Resto01Zero(Soma(d, {8, 7, 6, 5, 4, 3, 2}))) return false;
    return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
  }
  if (d.size() == 14) {  // the older registry
    int dv = 11 - Soma(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    if (dv > 9) dv -= 10;
    return At(d, 13) == dv;
  }
  return false;
}

bool PI(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11DezOnzeZero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool RJ(const Digits& d) {
  if (d.size() != 8) return false;
  return At(d, 7) == Mod11Resto01Zero(Soma(d, {2, 7, 6, 5, 4, 3, 2}));
}

bool RN(const Digits& d) {
  if (!StartsWith(d, "20")) return false;
  int sum;
  if (d.size() == 9) sum = Soma(d, {9, 8, 7, 6, 5, 4, 3, 2});
  else if (d.size() == 10) sum = Soma(d, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  else return false;
  int dv = sum * 10 % 11;
  if (dv == 10) dv = 0;
  return At(d, d.size() - 1) == dv;
}

bool RS(const Digits& d) {
  if (d.size() != 10) return false;
  return At(d, 9) == Mod11DezOnzeZero(Soma(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool RO(const Digits& d) {
  int sum;
  if (d.size() == 9) sum = Soma(d, {6, 5, 4, 3, 2}, 3);  // municipality code not weighed
  else if (d.size() == 14) sum = Soma(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  else return false;
  int dv = 11 - sum % 11;
  if (dv >= 10) dv -= 10;
  return At(d, d.size() - 1) == dv;
}

bool RR(const Digits& d) {
  if (d.size() != 9 || !StartsWith(d, "24")) return false;
  return At(d, 8) == Soma(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool SC(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

// SP: the check digit is the units digit of the remainder modulo 11.
bool SP(const Digits& d, bool produtorRural) {
  if (produtorRural) {
    // P + 0MMMSSSS + check digit + 3-digit sequence.
    if (d.size() != 12) return false;
    return At(d, 8) == Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
  }
  if (d.size() != 12) return false;
  if (At(d, 8) != Soma(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10) return false;
  return At(d, 11) == Soma(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
}

bool SE(const Digits& d) {
  if (d.size() != 9) return false;
  return At(d, 8) == Mod11DezOnzeZero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool TO(const Digits& d) {
  if (d.size() == 9) return At(d, 8) == Mod11Resto01Zero(Soma(d, {9, 8, 7, 6, 5, 4, 3, 2}));
  if (d.size() == 11) {
    // Digits three and four tell the kind of company and are left out of the check digit.
    const std::string tipo = d.substr(2, 2);
    if (tipo != "01" && tipo != "02" && tipo != "03" && tipo != "99") return false;
    const Digits semTipo = d.substr(0, 2) + d.substr(4);
    return At(d, 10) == Mod11Resto01Zero(Soma(semTipo, {9, 8, 7, 6, 5, 4, 3, 2}));
  }
  return false;
}

// Digits of the registration; punctuation and blanks are dropped. Any letter makes it invalid,
// except the "P" that opens a rural producer's number in São Paulo.
bool Normaliza(const char* ie, bool sp, Digits& out, bool& produtorRural) {
  produtorRural = false;
  bool first = true;
  for (const char* p = ie; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= '0' && c <= '9') {
      out.push_back(static_cast<char>(c));
      first = false;
    } else if (std::isalpha(c) || c >= 0x80) {
      if (sp && first && (c == 'P' || c == 'p')) produtorRural = true;
      else return false;
      first = false;
    }
  }
  return !out.empty();
}

int Confere(const char* ie, const char* uf) {
  if (ie == nullptr || uf == nullptr) return 1;
  if (std::strlen(uf) != 2 || std::strlen(ie) > 64) return 1;
  const char u[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(uf[0]))),
                     static_cast<char>(std::toupper(static_cast<unsigned char>(uf[1]))), 0};
  const std::string estado(u);
  Digits d;
  bool produtorRural = false;
  if (!Normaliza(ie, estado == "SP", d, produtorRural)) return 1;
  bool ok = false;
  if (estado == "AC") ok = AC(d);
  else if (estado == "AL") ok = AL(d);
  else if (estado == "AP") ok = AP(d);
  else if (estado == "AM") ok = AM(d);
  else if (estado == "BA") ok = BA(d);
  else if (estado == "CE") ok = CE(d);
  else if (estado == "DF") ok = DF(d);
  else if (estado == "ES") ok = ES(d);
  else if (estado == "GO") ok = GO(d);
  else if (estado == "MA") ok = MA(d);
  else if (estado == "MT") ok = MT(d);
  else if (estado == "MS") ok = MS(d);
  else if (estado == "MG") ok = MG(d);
  else if (estado == "PA") ok = PA(d);
  else if (estado == "PB") ok = PB(d);
  else if (estado == "PR") ok = PR(d);
  else if (estado == "PE") ok = PE(d);
  else if (estado == "PI") ok = PI(d);
  else if (estado == "RJ") ok = RJ(d);
  else if (estado == "RN") ok = RN(d);
  else if (estado == "RS") ok = RS(d);
  else if (estado == "RO") ok = RO(d);
  else if (estado == "RR") ok = RR(d);
  else if (estado == "SC") ok = SC(d);
  else if (estado == "SP") ok = SP(d, produtorRural);
  else if (estado == "SE") ok = SE(d);
  else if (estado == "TO") ok = TO(d);
  return ok ? 0 : 1;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int ConsisteInscricaoEstadual(const char* ie, const char* uf) {
  return Confere(ie, uf);
}
