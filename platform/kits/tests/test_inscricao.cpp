// The state-registration checker is loaded by name, as the ERP loads it, and called through its
// one C entry.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Entry = int (*)(const char*, const char*);

class Inscricao : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string dir;
    if (const char* bin = std::getenv("ERP_BIN_DIR")) dir = std::string(bin) + "/";
    handle_ = dlopen((dir + "libinsce32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) handle_ = dlopen("libinsce32.so", RTLD_NOW | RTLD_LOCAL);
    if (handle_ != nullptr) entry_ = reinterpret_cast<Entry>(dlsym(handle_, "ConsisteInscricaoEstadual"));
  }
  static void TearDownTestSuite() {
    if (handle_ != nullptr) dlclose(handle_);
    handle_ = nullptr;
    entry_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(handle_, nullptr) << dlerror();
    ASSERT_NE(entry_, nullptr);
  }
  static int Check(const char* ie, const char* uf) { return entry_(ie, uf); }

  static inline void* handle_ = nullptr;
  static inline Entry entry_ = nullptr;
};

struct Case {
  const char* uf;
  const char* ie;
  int expected;  // 0 valid, 1 invalid
  const char* why;
};

// Valid numbers: the sample numbers the state offices publish with their rules, and numbers
// computed here by the published rule where a branch of it needs its own example. Invalid
// numbers: the same with one check digit changed, a wrong length or a wrong prefix.
const Case kCases[] = {
    // AC: 13 digits, "01" first; two modulo-11 digits, weights 4 3 2 9..2 and 5 4 3 2 9..2.
    {"AC", "01.004.823/001-12", 0, "published sample, punctuation kept"},
    {"AC", "0100482300113", 1, "second check digit off"},
    {"AC", "0100482300102", 1, "first check digit off"},
    {"AC", "0200482300112", 1, "prefix must be 01"},
    // AL: 9 digits, "24", company kind in {0,3,5,7,8}; (sum 9..2)*10 mod 11, 10 -> 0.
    {"AL", "240000048", 0, "published sample"},
    {"AL", "240000049", 1, "check digit off"},
    {"AL", "241000040", 1, "company kind 1 does not exist"},
    // AP: 9 digits, "03"; the range of the first eight digits adds p and picks the digit for 11.
    {"AP", "030123459", 0, "published sample (p=0 range)"},
    {"AP", "030000020", 0, "03000002: p=5, 11-r=11 gives d=0"},
    {"AP", "030170071", 0, "03017007: p=9, 11-r=11 gives d=1"},
    {"AP", "030170070", 1, "same number with the first range's digit"},
    {"AP", "040123459", 1, "prefix must be 03"},
    // AM: 9 digits; a sum below 11 gives 11-sum, else remainder <2 -> 0, else 11-r.
    {"AM", "000000019", 0, "00000001: sum 2 below 11 -> 9"},
    {"AM", "041555848", 0, "04155584: sum 179, r=3 -> 8"},
    {"AM", "041555847", 1, "check digit off"},
    // BA: 8 or 9 digits; modulus 10 when the first (second for 9 digits) digit is 0-5 or 8,
    // modulus 11 for 6, 7, 9; the last digit is computed first.
    {"BA", "123456-63", 0, "published sample, modulus 10"},
    {"BA", "612345-57", 0, "published sample, modulus 11"},
    {"BA", "1000003-06", 0, "published sample, 9 digits"},
    {"BA", "0634567-20", 0, "9 digits, second digit 6 -> modulus 11"},
    {"BA", "812345-34", 0, "8 first -> modulus 10"},
    {"BA", "812345-64", 1, "8 first, digits of modulus 11"},
    {"BA", "912345-18", 0, "9 first -> modulus 11"},
    {"BA", "912345-97", 1, "9 first, digits of modulus 10"},
    {"BA", "0812345-34", 0, "9 digits, second digit 8 -> modulus 10"},
    {"BA", "123456-64", 1, "second check digit off"},
    {"BA", "123456-73", 1, "first check digit off"},
    {"BA", "1234567", 1, "7 digits"},
    // CE: 9 digits, 11-r with 10 and 11 -> 0.
    {"CE", "06000001-5", 0, "published sample"},
    {"CE", "06000001-6", 1, "check digit off"},
    // DF: 13 digits, "07"; like AC.
    {"DF", "07300001001-09", 0, "published sample"},
    {"DF", "07300001001-08", 1, "check digit off"},
    {"DF", "0730000100109-1", 1, "14 digits"},
    // ES: 9 digits, remainder <2 -> 0.
    {"ES", "082593710", 0, "08259371: r=0 -> 0"},
    {"ES", "082593711", 1, "check digit off"},
    // GO: 9 digits, 10/11/15/20-29 first; remainder 1 gives 1 only inside 10103105..10119997.
    {"GO", "10.987.654-7", 0, "published sample"},
    {"GO", "101031051", 0, "10103105: r=1 inside the range -> 1"},
    {"GO", "101200030", 0, "10120003: r=1 outside the range -> 0"},
    {"GO", "101200031", 1, "outside the range 1 is wrong"},
    {"GO", "110944020", 0, "11094402 takes 0"},
    {"GO", "110944021", 0, "11094402 takes 1 as well"},
    {"GO", "129876547", 1, "prefix 12 not issued"},
    // MA: 9 digits, "12".
    {"MA", "12000038-5", 0, "published sample"},
    {"MA", "13000038-5", 1, "prefix must be 12"},
    // MT: 11 digits, shorter numbers completed with zeros.
    {"MT", "0013000001-9", 0, "published sample"},
    {"MT", "130000019", 0, "same number without leading zeros"},
    {"MT", "0013000001-8", 1, "check digit off"},
    {"MT", "001300000199", 1, "12 digits"},
    // MS: 9 digits, "28"; 11-r, 10 and 11 -> 0.
    {"MS", "283456787", 0, "28345678: r=4 -> 7"},
    {"MS", "280000014", 0, "28000001: r=7 -> 4"},
    {"MS", "283456788", 1, "check digit off"},
    {"MS", "293456787", 1, "prefix must be 28"},
    // MG: 13 digits; first digit by the 1-2 digit-sum rule with a zero after the municipality,
    // second by modulo 11 with weights 3 2 11..2.
    {"MG", "062.307.904/0081", 0, "published sample"},
    {"MG", "0623079040071", 1, "first check digit off"},
    {"MG", "0623079040082", 1, "second check digit off"},
    // PA: 9 digits, "15".
    {"PA", "15-999999-5", 0, "published sample"},
    {"PA", "15-999999-4", 1, "check digit off"},
    // PB: 9 digits.
    {"PB", "06000001-5", 0, "published sample"},
    {"PB", "06000001-0", 1, "check digit off"},
    // PR: 10 digits, two modulo-11 digits.
    {"PR", "123.45678-50", 0, "published sample"},
    {"PR", "123.45678-51", 1, "second check digit off"},
    {"PR", "123.45678-40", 1, "first check digit off"},
    // PE: 9 digits (e-Fisco) with two digits, or the older 14 digits with one (11-r, >9 -> -10).
    {"PE", "0321418-40", 0, "published sample, e-Fisco"},
    {"PE", "18.1.001.0000004-9", 0, "published sample, older form"},
    {"PE", "18100100000031", 0, "1810010000003: 11-r=11 -> 1"},
    {"PE", "0321418-41", 1, "second check digit off"},
    {"PE", "18.1.001.0000004-8", 1, "older form, check digit off"},
    {"PE", "0321418405", 1, "10 digits"},
    // PI: 9 digits.
    {"PI", "012345679", 0, "published sample"},
    {"PI", "012345678", 1, "check digit off"},
    // RJ: 8 digits, weights 2 7 6 5 4 3 2.
    {"RJ", "99.999.99-3", 0, "published sample"},
    {"RJ", "99.999.99-4", 1, "check digit off"},
    {"RJ", "999999930", 1, "9 digits"},
    // RN: "20", 9 or 10 digits; (sum)*10 mod 11.
    {"RN", "20.040.040-1", 0, "published sample, 9 digits"},
    {"RN", "20.0.040.040-0", 0, "published sample, 10 digits"},
    {"RN", "20.040.040-2", 1, "check digit off"},
    {"RN", "21.040.040-1", 1, "prefix must be 20"},
    // RS: 10 digits, weights 2 9..2.
    {"RS", "224/3658792", 0, "published sample"},
    {"RS", "224/3658791", 1, "check digit off"},
    // RO: old 9 digits (municipality not weighed) and new 14 digits; 11-r, >=10 -> -10.
    {"RO", "101.62521-3", 0, "published sample, old form"},
    {"RO", "0000000062521-3", 0, "published sample, new form"},
    {"RO", "0000000062521-4", 1, "check digit off"},
    // RR: 9 digits, "24", weights 1..8 modulo 9.
    {"RR", "24006628-1", 0, "published sample"},
    {"RR", "24001755-6", 0, "published sample"},
    {"RR", "24003429-0", 0, "published sample"},
    {"RR", "240000001", 0, "24000000: sum 10 mod 9 -> 1"},
    {"RR", "24006628-2", 1, "check digit off"},
    {"RR", "25006628-1", 1, "prefix must be 24"},
    // SC: 9 digits.
    {"SC", "251.040.852", 0, "published sample"},
    {"SC", "251.040.853", 1, "check digit off"},
    // SP: 12 digits, two digits (units of the remainder); rural producers "P" + 12 digits.
    {"SP", "110.042.490.114", 0, "published sample"},
    {"SP", "110.042.490.115", 1, "second check digit off"},
    {"SP", "110.042.491.114", 1, "first check digit off"},
    {"SP", "P-01100424.3/002", 0, "published sample, rural producer"},
    {"SP", "p011004243002", 0, "lower-case p"},
    {"SP", "P-01100424.4/002", 1, "rural producer, check digit off"},
    {"SP", "01100424-3/002P", 1, "P only at the start"},
    {"SP", "P-01100424.3/0021", 1, "rural producer, 13 digits"},
    // SE: 9 digits.
    {"SE", "27123456-3", 0, "published sample"},
    {"SE", "27123456-4", 1, "check digit off"},
    // TO: 9 digits, or 11 with the company kind (01, 02, 03, 99) left out of the sum.
    {"TO", "29.022.783-6", 0, "9 digits"},
    {"TO", "29.01.022783-6", 0, "published sample, 11 digits"},
    {"TO", "29.99.022783-6", 0, "kind 99"},
    {"TO", "29.05.022783-6", 1, "kind 05 does not exist"},
    {"TO", "29.01.022783-7", 1, "check digit off"},
};

TEST_F(Inscricao, PublishedAndComputedNumbersPerState) {
  for (const Case& c : kCases) EXPECT_EQ(Check(c.ie, c.uf), c.expected) << c.uf << " " << c.ie << ": " << c.why;
}

TEST_F(Inscricao, EveryStateHasARule) {
  // One valid number per state: an unknown state would answer 1 for all of them.
  const char* states[][2] = {
      {"AC", "0100482300112"}, {"AL", "240000048"}, {"AP", "030123459"},   {"AM", "041555848"},
      {"BA", "12345663"},      {"CE", "060000015"}, {"DF", "0730000100109"}, {"ES", "082593710"},
      {"GO", "109876547"},     {"MA", "120000385"}, {"MT", "00130000019"}, {"MS", "283456787"},
      {"MG", "0623079040081"}, {"PA", "159999995"}, {"PB", "060000015"},   {"PR", "1234567850"},
      {"PE", "032141840"},     {"PI", "012345679"}, {"RJ", "99999993"},    {"RN", "200400401"},
      {"RS", "2243658792"},    {"RO", "101625213"}, {"RR", "240066281"},   {"SC", "251040852"},
      {"SP", "110042490114"},  {"SE", "271234563"}, {"TO", "290227836"},
  };
  for (auto& s : states) EXPECT_EQ(Check(s[1], s[0]), 0) << s[0];
}

TEST_F(Inscricao, StateInAnyCase) {
  EXPECT_EQ(Check("110042490114", "sp"), 0);
  EXPECT_EQ(Check("110042490114", "Sp"), 0);
}

TEST_F(Inscricao, BadInputIsInvalidNotACrash) {
  const Case bad[] = {
      {"SP", "", 1, "empty"},
      {"SP", "--./", 1, "punctuation only"},
      {"XX", "110042490114", 1, "unknown state"},
      {"", "110042490114", 1, "empty state"},
      {"SPX", "110042490114", 1, "three-letter state"},
      {"SP", "ISENTO", 1, "exemption is the caller's business"},
      {"AL", "24000004A8", 1, "letter inside the number"},
      {"AL", "P240000048", 1, "producer P outside SP"},
      {"SC", "251040852251040852251040852251040852251040852251040852251040852251040852", 1, "very long"},
      {"SC", "\xC3\xA9" "251040852", 1, "non-ASCII byte"},
  };
  for (const Case& c : bad) EXPECT_EQ(Check(c.ie, c.uf), c.expected) << c.why;
  EXPECT_EQ(Check(nullptr, "SP"), 1);
  EXPECT_EQ(Check("110042490114", nullptr), 1);
}



// Every state on one row: a valid number, the same with its last check digit changed, a length the
// state never issues and, where the state fixes its first digits, a wrong prefix. The last two
// cases are stated as "no check digits at all make it valid": every ending 00..99 is tried, so
// the refusal can only come from the length or the prefix.
struct Estado {
  const char* uf;
  const char* valido;
  const char* outroTamanho;  // all but the last two digits of a number of a wrong length
  const char* outroPrefixo;  // the same for a wrong prefix, or nullptr where the state has none
};

const Estado kEstados[] = {
    {"AC", "0100482300112", "010048230011", "02004823001"},
    {"AL", "240000048", "24000004", "2500000"},
    {"AP", "030123459", "03012345", "0401234"},
    {"AM", "041555848", "04155584", nullptr},
    {"BA", "12345663", "12345663", nullptr},
    {"CE", "060000015", "06000001", nullptr},
    {"DF", "0730000100109", "073000010010", "09300001001"},
    {"ES", "082593710", "08259371", nullptr},
    {"GO", "109876547", "10987654", "1298765"},
    {"MA", "120000385", "12000038", "1300003"},
    {"MT", "00130000019", "0013000001", nullptr},
    {"MS", "283456787", "28345678", "2934567"},
    {"MG", "0623079040081", "062307904008", nullptr},
    {"PA", "159999995", "15999999", "1699999"},
    {"PB", "060000015", "06000001", nullptr},
    {"PR", "1234567850", "123456785", nullptr},
    {"PE", "032141840", "03214184", nullptr},
    {"PI", "012345679", "01234567", nullptr},
    {"RJ", "99999993", "9999999", nullptr},
    {"RN", "200400401", "200400401", "2104004"},
    {"RS", "2243658792", "224365879", nullptr},
    {"RO", "101625213", "10162521", nullptr},
    {"RR", "240066281", "24006628", "2500662"},
    {"SC", "251040852", "25104085", nullptr},
    {"SP", "110042490114", "11004249011", nullptr},
    {"SE", "271234563", "27123456", nullptr},
    {"TO", "290227836", "29022783", nullptr},
};

TEST_F(Inscricao, EveryStateRefusesWrongDigitsLengthsAndPrefixes) {
  auto nenhumFinalValida = [](const char* uf, const std::string& base) {
    for (int fim = 0; fim < 100; ++fim) {
      const std::string numero = base + static_cast<char>('0' + fim / 10) + static_cast<char>('0' + fim % 10);
      if (Check(numero.c_str(), uf) == 0) return ::testing::AssertionFailure() << numero << " passed";
    }
    return ::testing::AssertionSuccess();
  };
  ASSERT_EQ(std::size(kEstados), 27u);
  for (const Estado& e : kEstados) {
    std::string errado = e.valido;
    errado.back() = errado.back() == '9' ? '0' : static_cast<char>(errado.back() + 1);
    EXPECT_EQ(Check(e.valido, e.uf), 0) << e.uf << " " << e.valido;
    EXPECT_EQ(Check(errado.c_str(), e.uf), 1) << e.uf << " " << errado;
    EXPECT_TRUE(nenhumFinalValida(e.uf, e.outroTamanho)) << e.uf << " wrong length";
    if (e.outroPrefixo != nullptr) {
      EXPECT_TRUE(nenhumFinalValida(e.uf, e.outroPrefixo)) << e.uf << " wrong prefix";
    }
  }
}

}  // namespace
