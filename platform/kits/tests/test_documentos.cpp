#include "platform/kits/Documentos.h"

#include <gtest/gtest.h>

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

}  // namespace
