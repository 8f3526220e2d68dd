#include "platform/kits/Documentos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Doc {
  const char* number;
  bool digitsAgree;  // check digits right
  bool usable;       // and not one repeated digit
};

TEST(Documentos, CPF) {
  const Doc cases[] = {
      {"529.982.247-25", true, true},   {"52998224725", true, true},
      {"529.982.247-24", false, false}, {"529.982.247-15", false, false},
      {"111.111.111-11", true, false},  {"000.000.000-00", true, false},
      {"5299822472", false, false},     {"529982247250", false, false},
      {"", false, false},               {"abc", false, false},
  };
  for (const Doc& c : cases) {
    EXPECT_EQ(kits::DigitosCPFConferem(c.number), c.digitsAgree) << c.number;
    EXPECT_EQ(kits::CPFValido(c.number), c.usable) << c.number;
  }
}

TEST(Documentos, CNPJ) {
  const Doc cases[] = {
      {"11.222.333/0001-81", true, true},  {"11222333000181", true, true},
      {"00.000.000/0001-91", true, true},  {"11.222.333/0001-82", false, false},
      {"11.222.333/0001-71", false, false}, {"00.000.000/0000-00", true, false},
      {"11.111.111/1111-11", false, false}, {"1122233300018", false, false},
      {"", false, false},
  };
  for (const Doc& c : cases) {
    EXPECT_EQ(kits::DigitosCNPJConferem(c.number), c.digitsAgree) << c.number;
    EXPECT_EQ(kits::CNPJValido(c.number), c.usable) << c.number;
  }
}

TEST(Documentos, CheckComponentsKeepTheNumberAndCheckDigitsOnly) {
  kits::TCheckCPF cpf;
  EXPECT_TRUE(cpf.Confere("529.982.247-25"));
  EXPECT_EQ(cpf.CPF, "529.982.247-25");
  // Repeated digits add up; the entity window tells that case apart itself.
  EXPECT_TRUE(cpf.Confere("111.111.111-11"));
  EXPECT_TRUE(kits::TodosDigitosIguais(cpf.CPF));
  EXPECT_FALSE(cpf.Confere("529.982.247-26"));

  kits::TCheckCGC cgc;
  EXPECT_TRUE(cgc.Confere("11.222.333/0001-81"));
  EXPECT_FALSE(cgc.Confere("11.222.333/0001-80"));
}

TEST(Documentos, TodosDigitosIguais) {
  EXPECT_TRUE(kits::TodosDigitosIguais("222.222.222-22"));
  EXPECT_FALSE(kits::TodosDigitosIguais("222.222.222-23"));
  EXPECT_FALSE(kits::TodosDigitosIguais("..-"));
}


// Both check digits of CPF and CNPJ come from a remainder modulo 11, and remainders 0 and 1 both
// give the digit 0: one valid number for each remainder of each digit, written plain and
// punctuated, and the same with that digit off by one.
TEST(Documentos, CheckDigitsFromEveryKindOfRemainder) {
  struct Caso {
    const char* numero;
    const char* resto;  // the remainders behind the first and the second digit
  };
  const Caso cpfs[] = {
      {"123.456.789-09", "1, 2"}, {"123.456.881-06", "0, 5"}, {"123.456.727-06", "1, 5"},
      {"123.456.746-60", "5, 0"}, {"123.456.729-60", "5, 1"}, {"123.456.887-00", "1, 1"},
      {"123.456.797-00", "0, 0"},
  };
  const Caso cnpjs[] = {
      {"11.222.333/0022-06", "0, 5"}, {"11.222.333/0059-06", "1, 5"}, {"11.222.333/0078-60", "5, 0"},
      {"11.222.333/0050-60", "5, 1"}, {"11.222.333/0028-00", "1, 1"}, {"11.222.333/0019-00", "0, 0"},
  };
  auto semPontuacao = [](std::string s) {
    std::erase_if(s, [](char c) { return c < '0' || c > '9'; });
    return s;
  };
  auto comDigito = [](QString s, int posicaoDoFim) {
    const int i = static_cast<int>(s.size()) - 1 - posicaoDoFim;
    s[i] = s[i] == u'9' ? u'0' : QChar(s[i].unicode() + 1);
    return s;
  };
  for (const Caso& c : cpfs) {
    for (const QString& n : {QString(c.numero), QString::fromStdString(semPontuacao(c.numero))}) {
      EXPECT_TRUE(kits::CPFValido(n)) << n.toStdString() << " (remainders " << c.resto << ")";
      EXPECT_FALSE(kits::CPFValido(comDigito(n, 0))) << comDigito(n, 0).toStdString();
      EXPECT_FALSE(kits::CPFValido(comDigito(n, 1))) << comDigito(n, 1).toStdString();
    }
  }
  for (const Caso& c : cnpjs) {
    for (const QString& n : {QString(c.numero), QString::fromStdString(semPontuacao(c.numero))}) {
      EXPECT_TRUE(kits::CNPJValido(n)) << n.toStdString() << " (remainders " << c.resto << ")";
      EXPECT_FALSE(kits::CNPJValido(comDigito(n, 0))) << comDigito(n, 0).toStdString();
      EXPECT_FALSE(kits::CNPJValido(comDigito(n, 1))) << comDigito(n, 1).toStdString();
    }
  }
  // Lengths other than 11 and 14 digits are refused whatever their digits add up to.
  for (const char* n : {"1234567890", "123456789012", "1122233300190", "112223330001900"}) {
    EXPECT_FALSE(kits::CPFValido(n)) << n;
    EXPECT_FALSE(kits::CNPJValido(n)) << n;
  }
}

}  // namespace
