// The invoice-based certificates and guides: a golden page per export through the host's
// preparation, and the rules of their engines on small invoices. `./run golden` rewrites the
// pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoAmbrel.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoAmbrel.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Ulmerat.h"
#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintel.h"
#include "ledgerpatch/printing/certificates/U_impressaoGuiaTransitoAvulsoPintelMerquoz.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Laskiv.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoZoltre.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoZoltre.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoNuvanta.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoNuvanta.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoKelvasto.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoKelvasto.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoTuvrelAlimentos.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoTuvrelAlimentos.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Parvone.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Quenvar_Calvimor.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoCertificadoAvulsoQuenvarYorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Fenwik.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Quenvar_Parvone.h"
#include "ledgerpatch/printing/certificates/U_ImpressaoGuiaTransitoAvulsoQuenvarYorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Glendor.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Yorva.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Murlane.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_MurlaneNorte.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Crovane.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Dastrel.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Certificado_Avulso_Pexaron.h"
#include "ledgerpatch/printing/certificates/U_Impressao_Guia_Transito_Avulso_Murlane.h"
#include "ledgerpatch/printing/certificates/CertificadoAvulsoBlocoFixo.h"
#include "ledgerpatch/printing/certificates/CertificadoAvulsoQuenvar.h"
#include "ledgerpatch/printing/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "ledgerpatch/printing/certificates/tests/CertificadoNotaAvulsaTestSupport.h"
#include "platform/ui/Messages.h"

using namespace nota_avulsa_teste;

namespace {

std::string PastaGolden() { return golden_teste::PastaGolden("ledgerpatch/printing/tests", __FILE__); }

struct Caso {
    const char* exportacao;
    Layout layout;
    long long nota;
    const char* golden;
};

const Caso kCasos[] = {
    {"ex_impressao_certificado_sanitario_murlane", ImprimeCertificadoAvulsoMurlane, 64015, "nota_avulsa_certificado_murlane"},
    {"ex_impressao_certificado_sanitario_murlanenorte", ImprimeCertificadoAvulsoMurlaneNorte, 64015, "nota_avulsa_certificado_murlanenorte"},
    {"ex_impressao_certificado_sanitario_crovane", ImprimeCertificadoAvulsoCrovane, 64016, "nota_avulsa_certificado_crovane"},
    {"ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoAvulsoZoltre, 64018, "nota_avulsa_certificado_zoltre"},
    {"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 64010, "nota_avulsa_certificado_quenvar"},
    {"ex_impressao_certificado_sanitario_quenvar_parvone", ImprimeCertificadoAvulsoQuenvarParvone, 64011, "nota_avulsa_certificado_quenvar_parvone"},
    {"ex_impressao_certificado_sanitario_quenvar_calvimor", ImprimeCertificadoAvulsoQuenvarCalvimor, 64012, "nota_avulsa_certificado_quenvar_calvimor"},
    {"ex_impressao_certificado_sanitario_dastrel", ImprimeCertificadoAvulsoDastrel, 64017, "nota_avulsa_certificado_dastrel"},
    {"ex_impressao_certificado_sanitario_pexaron", ImprimeCertificadoAvulsoPexaron, 64019, "nota_avulsa_certificado_pexaron"},
    {"ex_impressao_certificado_sanitario_fenwik", ImprimeCertificadoAvulsoFenwik, 64014, "nota_avulsa_certificado_fenwik"},
    {"ex_impressao_certificado_sanitario_ambrel", ImprimeCertificadoAvulsoAmbrel, 64001, "nota_avulsa_certificado_ambrel"},
    {"ex_impressao_certificado_sanitario_ulmerat", ImprimeCertificadoAvulsoUlmerat, 64002, "nota_avulsa_certificado_ulmerat"},
    {"ex_impressao_certificado_sanitario_nuvanta", ImprimeCertificadoAvulsoNuvanta, 64007, "nota_avulsa_certificado_nuvanta"},
    {"ex_impressao_certificado_sanitario_avulso_kelvasto", ImprimeCertificadoAvulsoKelvasto, 64008, "nota_avulsa_certificado_kelvasto"},
    {"ex_impressao_certificado_sanitario_tuvrel_alimentos", ImprimeCertificadoAvulsoTuvrelAlimentos, 64009, "nota_avulsa_certificado_tuvrel"},
    {"ex_ImpressaoCertificadoSanitarioQuenvarYorva", ImprimeCertificadoAvulsoQuenvarYorva, 64013, "nota_avulsa_certificado_quenvar_yorva"},
    {"ex_impressao_guia_transito_murlane", ImprimeGuiaTransitoAvulsoMurlane, 64015, "nota_avulsa_guia_murlane"},
    {"ex_impressao_guia_transito_glendor", ImprimeGuiaTransitoAvulsoGlendor, 64006, "nota_avulsa_guia_glendor"},
    {"ex_impressao_guia_transito_quenvar", ImprimeGuiaTransitoAvulsoQuenvar, 64010, "nota_avulsa_guia_quenvar"},
    {"ex_impressao_guia_transito_quenvar_parvone", ImprimeGuiaTransitoAvulsoQuenvarParvone, 64011, "nota_avulsa_guia_quenvar_parvone"},
    {"ex_impressao_guia_transito_laskiv", ImprimeGuiaTransitoAvulsoLaskiv, 64005, "nota_avulsa_guia_laskiv"},
    {"ex_impressao_guia_transito_pintel_merquoz", ImprimeGuiaTransitoAvulsoPintelMerquoz, 64004, "nota_avulsa_guia_pintel_merquoz"},
    {"ex_impressao_guia_transito_yorva", ImprimeGuiaTransitoAvulsoYorva, 64013, "nota_avulsa_guia_yorva"},
    {"ex_impressao_guia_transito_ambrel", ImprimeGuiaTransitoAvulsoAmbrel, 64001, "nota_avulsa_guia_ambrel"},
    {"ex_impressao_guia_transito_nuvanta", ImprimeGuiaTransitoAvulsoNuvanta, 64007, "nota_avulsa_guia_nuvanta"},
    {"ex_impressao_guia_transito_avulso_kelvasto", ImprimeGuiaTransitoAvulsoKelvasto, 64008, "nota_avulsa_guia_kelvasto"},
    {"ex_impressao_guia_transito_tuvrel_alimentos", ImprimeGuiaTransitoAvulsoTuvrelAlimentos, 64009, "nota_avulsa_guia_tuvrel"},
    {"ex_ImpressaoGuiaTransitoZoltre", ImprimeGuiaTransitoAvulsoZoltre, 64018, "nota_avulsa_guia_zoltre"},
    {"ex_ImpressaoGuiaTransitoQuenvarYorva", ImprimeGuiaTransitoAvulsoQuenvarYorva, 64013, "nota_avulsa_guia_quenvar_yorva"},
    {"ex_impressaoGuiaTransitoPintel", ImprimeGuiaTransitoAvulsoPintel, 64003, "nota_avulsa_guia_pintel"},
};

const char* const kMemo = "Produto inspecionado, mantido sob refrigeracao e transportado em veiculo lacrado.";

}  // namespace

// Every export prints its demo invoice as its golden page, and no layout writes to the database.
TEST_F(NotaAvulsaTest, CertNotaAvulsaGoldenPagesWriteNothing) {
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.exportacao);
        Prepara(c.exportacao, c.nota, kMemo);
        janela_->edNumeroLacre->setText("L-6401");
        janela_->edMeioTransporte->setText("CAMINHAO FRIGORIFICO");
        janela_->edPlaca->setText("ABC1D23");
        janela_->VuzuzeDateTimeEdit3->setTexto("14:30");
        const int antes = Mudancas();
        const std::string paginas = Imprime(c.exportacao, c.layout, c.nota);
        EXPECT_EQ(Mudancas(), antes);
        ASSERT_FALSE(paginas.empty());
        EXPECT_TRUE(ConfereGolden(paginas, PastaGolden() + "/" + c.golden + ".txt"));
    }
}

namespace {

// A memo of `n` characters cycling through the digits and letters, so every piece is told apart.
std::string Texto(int n) {
    static const std::string s = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string t;
    for (int i = 0; i < n; ++i) t += s[std::size_t(i) % s.size()];
    return t;
}

}  // namespace

// The three-piece observation: the first piece past one character, the second past one width,
// the third past two, and every character up to three widths is in a piece (none is lost at 2W + 1).
TEST_F(NotaAvulsaTest, CertNotaAvulsaThreePieceThresholds) {
    struct Limite {
        int largura, caracteres;
        std::size_t pecas;
    };
    for (const Limite& c : {Limite{126, 1, 0}, Limite{126, 2, 1}, Limite{126, 126, 1}, Limite{126, 127, 2},
                            Limite{126, 252, 2}, Limite{126, 253, 3}, Limite{126, 378, 3}, Limite{126, 400, 3},
                            Limite{119, 119, 1}, Limite{119, 120, 2}, Limite{119, 238, 2}, Limite{119, 239, 3},
                            Limite{86, 173, 3}}) {
        SCOPED_TRACE(std::to_string(c.largura) + " x " + std::to_string(c.caracteres));
        const std::string texto = Texto(c.caracteres);
        janela_->Memo1->setText(texto);
        const std::vector<std::string> pecas = certificado_avulso::TresPecas(*janela_, c.largura);
        ASSERT_EQ(pecas.size(), c.pecas);
        std::string juntas;
        for (const auto& p : pecas) juntas += p;
        if (c.pecas > 0) { EXPECT_EQ(juntas, texto.substr(0, std::size_t(std::min(c.caracteres, 3 * c.largura)))); }
    }
}

// The window's Ulmerat block over the billing configuration (C), the company's print switch (I)
// and "DIVERSOS", and the column shift moving the block only.
TEST_F(NotaAvulsaTest, CertNotaAvulsaWindowBlockConditionsAndShift) {
    struct Caso {
        bool c, i, diversos;
        int d;
    };
    for (const Caso& k : {Caso{false, false, false, 0}, Caso{true, false, false, 0}, Caso{false, true, false, 0},
                          Caso{true, true, true, 0}, Caso{false, false, true, 5}, Caso{true, true, false, 5}}) {
        SCOPED_TRACE(std::to_string(k.c) + std::to_string(k.i) + std::to_string(k.diversos) + std::to_string(k.d));
        Executa(std::string("UPDATE MERIX.CONFIG_MERIX SET CALCULO_FATURAMENTO = ") + (k.c ? "'METODO_C'" : "NULL"));
        Executa(std::string("UPDATE MERIX_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = ") + (k.i ? "1" : "0") +
                " WHERE CODIGO_EMPRESA = 641");
        Prepara("ex_impressao_certificado_sanitario_ulmerat", 64002);
        janela_->edMeioTransporte->setText("CARRETA");
        janela_->DeslocamentoColuna = k.d;
        janela_->ImprimeDiversos = k.diversos;
        janela_->ConsignatarioReferencia = "CONSIGNATARIO REF";
        std::filesystem::remove(saida_);
        janela_->RDprint1.Abrir();
        janela_->Q_Relatorio.First();
        certificado_avulso::ImprimeDadosCertificadoUlmerat(*janela_);
        janela_->RDprint1.Fechar();
        const auto p = Paginas(LeArquivo(saida_)).at(0);
        EXPECT_EQ(Em(p, 23, (k.c ? 24 : 32) + k.d, 4), "1002");
        EXPECT_EQ(Em(p, 27, (k.c ? 25 : 33) + k.d, 6), "PINTEL");
        if (k.diversos) {
            EXPECT_EQ(Em(p, 27, (k.c ? 89 : 103) + k.d, 8), "DIVERSOS");
        } else {
            EXPECT_EQ(Em(p, k.c ? 27 : 26, (k.c ? 99 : 95) + k.d, 17), "CONSIGNATARIO REF");
        }
        if (k.i) {
            EXPECT_EQ(Em(p, 29, 39 + k.d, 20), "Rodoviario - CARRETA");
        } else {
            EXPECT_EQ(Em(p, 29, (k.c ? 28 : 35) + k.d, 7), "CARRETA");
        }
        // The shipping point only under "METODO_C".
        if (!k.i) { EXPECT_EQ(Em(p, 26, 31 + k.d, 9) == "ARACATUBA", k.c); }
    }
}

// The transport text of the Zoltre and Nuvanta-family blocks by the print switch.
TEST_F(NotaAvulsaTest, CertNotaAvulsaTransportRules) {
    struct Caso {
        bool idc;
        const char* meio;
        const char* placa;
        const char* texto;
    };
    certificado_avulso::Contexto x{*janela_};
    const certificado_avulso::Celula celula{0, 0, certificado_avulso::valores::TransporteRodoviario};
    for (const Caso& c : {Caso{false, "", "ABC1234", "RODOVIARIO - ABC1234"}, Caso{false, "", "", ""},
                          Caso{false, "CARRETA", "ABC1234", "CARRETA - ABC1234"}, Caso{false, "CARRETA", " ", "CARRETA"},
                          Caso{true, "", "", "RODOVIARIO"}, Caso{true, "CARRETA", "ABC1234", "RODOVIARIO - CARRETA - ABC1234"},
                          Caso{true, "  ", "ABC1234", "RODOVIARIO - ABC1234"}}) {
        x.idc = c.idc;
        janela_->edMeioTransporte->setText(c.meio);
        janela_->edPlaca->setText(c.placa);
        EXPECT_EQ(celula.valor(x, celula), c.texto) << c.idc << " [" << c.meio << "] [" << c.placa << "]";
    }
}

// The Kelvasto guide prints form A unless ModeloFormulario is 0 (form B), each with its rows.
TEST_F(NotaAvulsaTest, CertNotaAvulsaKelvastoForms) {
    Nota(64801, Itens(10), 644);
    struct Caso {
        int modelo, primeira, paginas, notas;
    };
    for (const Caso& c : {Caso{1, 16, 1, 29}, Caso{2, 16, 1, 29}, Caso{0, 15, 2, 25}}) {
        SCOPED_TRACE(c.modelo);
        Prepara("ex_impressao_guia_transito_avulso_kelvasto", 64801);
        janela_->ModeloFormulario = c.modelo;
        const auto p = Paginas(Imprime("ex_impressao_guia_transito_avulso_kelvasto", ImprimeGuiaTransitoAvulsoKelvasto, 64801));
        ASSERT_EQ(int(p.size()), c.paginas);
        EXPECT_EQ(Em(p[0], c.primeira, 8, 7), "ITEM 01");
        EXPECT_EQ(Em(p[0], c.notas, c.modelo ? 32 : 25, 5), "64801");
    }
}

// The Quenvar paging: the first page holds N - k items and the observation's k rows, every page
// its block, and the whole text is printed at the end, past eight rows too (the print ends).
TEST_F(NotaAvulsaTest, CertNotaAvulsaQuenvarPaging) {
    struct Caso {
        const char* exportacao;
        Layout layout;
        int primeira, linhas, largura, caracteres, itens;
    };
    long long chave = 64900;
    for (const Caso& c : {
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 0, 18},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 0, 19},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 1, 17},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 120, 18},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 121, 19},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 960, 10},
             Caso{"ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 16, 18, 120, 2000, 18},
             Caso{"ex_impressao_guia_transito_glendor", ImprimeGuiaTransitoAvulsoGlendor, 17, 14, 131, 131, 13},
             Caso{"ex_impressao_guia_transito_glendor", ImprimeGuiaTransitoAvulsoGlendor, 17, 14, 131, 132, 14},
             Caso{"ex_impressao_guia_transito_glendor", ImprimeGuiaTransitoAvulsoGlendor, 17, 14, 131, 1048, 15},
         }) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.caracteres) + " " + std::to_string(c.itens));
        Nota(++chave, Itens(c.itens), 645);
        const std::string memo = Texto(c.caracteres);
        Prepara(c.exportacao, chave, memo);
        const auto p = Paginas(Imprime(c.exportacao, c.layout, chave));
        ASSERT_FALSE(p.empty());
        const int k = certificado_avulso::quenvar::LinhasObservacao(c.caracteres, c.largura);
        int itens = 0;
        for (const auto& pagina : p)
            for (const auto& linha : pagina) itens += linha.find("ITEM ") != std::string::npos;
        EXPECT_EQ(itens, c.itens);
        // The first page: its items, then the observation's rows when the items reach them.
        const int naPrimeira = std::min(c.itens, c.linhas - k);
        EXPECT_EQ(Em(p[0], c.primeira + naPrimeira - 1, 8, 5), "ITEM ");
        EXPECT_NE(Em(p[0], c.primeira + naPrimeira, 8, 5), "ITEM ");
        if (k > 0 && c.itens >= c.linhas - k) { EXPECT_EQ(Em(p[0], c.primeira + c.linhas - k, 8, 10), memo.substr(0, 10)); }
        // The text's end is on the last page, and with no text the last page is filled with "x".
        const auto& ultima = p.back();
        std::string tudo;
        for (int l = c.primeira; l < c.primeira + c.linhas; ++l) tudo += Linha(ultima, l);
        if (c.caracteres > 0) { EXPECT_NE(tudo.find(memo.substr(memo.size() - std::min<std::size_t>(5, memo.size()))), std::string::npos); }
        if (c.caracteres == 0 && c.itens % c.linhas) {
            EXPECT_EQ(Em(ultima, c.primeira + c.linhas - 1, 8, 3), "xxx");
        }
    }
}

// The Yorva guide's edible form: the text right after the items, one "x" line, and a full body of
// twelve lines never reaching the block's row 27.
TEST_F(NotaAvulsaTest, CertNotaAvulsaYorvaEdible) {
    struct Caso {
        int itens, caracteres, paginas;
        int linhaTexto, linhaX;  // 0: none
    };
    long long chave = 64950;
    for (const Caso& c : {Caso{5, 0, 1, 0, 20}, Caso{5, 200, 1, 20, 22}, Caso{12, 0, 1, 0, 0}, Caso{13, 0, 2, 0, 16}}) {
        SCOPED_TRACE(std::to_string(c.itens) + " " + std::to_string(c.caracteres));
        Nota(++chave, Itens(c.itens), 646);
        Prepara("ex_impressao_guia_transito_yorva", chave, Texto(c.caracteres));
        const auto p = Paginas(Imprime("ex_impressao_guia_transito_yorva", ImprimeGuiaTransitoAvulsoYorva, chave));
        ASSERT_EQ(int(p.size()), c.paginas);
        for (const auto& pagina : p) EXPECT_NE(Em(pagina, 27, 20, 5), "ITEM ") << "an item on the block's row";
        const auto& ultima = p.back();
        if (c.linhaTexto) { EXPECT_EQ(Em(ultima, c.linhaTexto, 8, 10), "0123456789"); }
        if (c.linhaX) { EXPECT_EQ(Em(ultima, c.linhaX, 7, 3), "xxx"); }
        int xs = 0;
        for (const auto& linha : ultima) xs += linha.find("xxxxx") != std::string::npos;
        EXPECT_EQ(xs, c.linhaX ? 1 : 0);
    }
}

// Crovane's framed observation: k rows at the foot of the body, 126 "*", "Obs:" and the memo filled
// with "X"; an empty memo leaves one asterisk line.
TEST_F(NotaAvulsaTest, CertNotaAvulsaCrovaneObservation) {
    Nota(64971, Itens(10), 648);
    Prepara("ex_impressao_certificado_sanitario_crovane", 64971, Texto(30));
    auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_crovane", ImprimeCertificadoAvulsoCrovane, 64971));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Linha(p[0], 21), std::string(8, ' ') + std::string(126, '*'));
    EXPECT_EQ(Linha(p[0], 22), std::string(8, ' ') + "Obs:" + Texto(30) + std::string(92, 'X'));
    EXPECT_EQ(Em(p[0], 20, 9, 7), "ITEM 10");

    Nota(64972, Itens(5), 648);
    Prepara("ex_impressao_certificado_sanitario_crovane", 64972);
    p = Paginas(Imprime("ex_impressao_certificado_sanitario_crovane", ImprimeCertificadoAvulsoCrovane, 64972));
    EXPECT_EQ(Linha(p[0], 16), std::string(8, ' ') + std::string(126, '*'));
    EXPECT_EQ(Linha(p[0], 17), "");
}

// An invoice without certificate lines: the layouts with the edibility check refuse it before
// printing anything; the others print their fill and block with empty fields and zero totals.
TEST_F(NotaAvulsaTest, CertNotaAvulsaEmptyInvoicePerEngine) {
    Nota(64981, {}, 641);
    Prepara("ex_impressao_certificado_sanitario_quenvar", 64981, "OBS");
    EXPECT_THROW(Imprime("ex_impressao_certificado_sanitario_quenvar", ImprimeCertificadoAvulsoQuenvar, 64981), ui::EAbort);
    EXPECT_EQ(ui::Messages::log().back().text, "Não há produtos para imprimir!");
    EXPECT_FALSE(std::filesystem::exists(saida_) && !LeArquivo(saida_).empty());

    Prepara("ex_impressao_certificado_sanitario_murlane", 64981, "OBSERVACAO");
    auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_murlane", ImprimeCertificadoAvulsoMurlane, 64981));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Em(p[0], 11, 9, 10), "OBSERVACAO");
    EXPECT_EQ(Em(p[0], 24, 76, 15), "          0,000");

    Prepara("ex_impressao_certificado_sanitario_ambrel", 64981);
    p = Paginas(Imprime("ex_impressao_certificado_sanitario_ambrel", ImprimeCertificadoAvulsoAmbrel, 64981));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(Linha(p[0], 15), std::string(6, ' ') + std::string(150, '*'));
    EXPECT_EQ(Linha(p[0], 36), std::string(6, ' ') + std::string(150, '*'));
}

// Two invoices with one number in two companies: each gets its own edibility and so its own form.
TEST_F(NotaAvulsaTest, CertNotaAvulsaSameNumberInTwoCompanies) {
    Nota(64991, Itens(2, 1), 641, 777);
    Nota(64992, Itens(2, 0), 644, 777);
    for (auto [nota, primeira] : {std::pair{64991LL, 15}, std::pair{64992LL, 12}, std::pair{64991LL, 15}}) {
        Prepara("ex_impressao_certificado_sanitario_zoltre", nota);
        const auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_zoltre", ImprimeCertificadoAvulsoZoltre, nota));
        EXPECT_EQ(Em(p.at(0), primeira, 4, 7), "ITEM 01") << nota;
    }
}

// The host clears the several-consignee decision before every print: a window used before
// prints the invoice's own consignee.
TEST_F(NotaAvulsaTest, CertNotaAvulsaDiversosClearedBeforeEveryPrint) {
    Prepara("ex_impressao_certificado_sanitario_ambrel", 64001);
    janela_->ImprimeDiversos = true;
    janela_->DiversosVerificado = true;
    const auto p = Paginas(Imprime("ex_impressao_certificado_sanitario_ambrel", ImprimeCertificadoAvulsoAmbrel, 64001));
    EXPECT_EQ(Em(p.at(0), 42, 103, 11), "DISTRIBUIDO");
    EXPECT_FALSE(janela_->ImprimeDiversos);
}

// A fixed inspection line whose setting is missing stops the print naming the setting.
TEST_F(NotaAvulsaTest, CertNotaAvulsaMissingSettingNamed) {
    unsetenv("ERP_CERTIFICADOS_SIF_PINTEL");
    Prepara("ex_impressao_certificado_sanitario_ulmerat", 64002);
    try {
        Imprime("ex_impressao_certificado_sanitario_ulmerat", ImprimeCertificadoAvulsoUlmerat, 64002);
        FAIL() << "printed without the setting";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("certificados/sif_pintel"), std::string::npos);
    }
}

// The Murlane guide prints by product code, the same on a second call on the same window, and a
// failed re-sort gives the query its statement back, open.
TEST_F(NotaAvulsaTest, CertNotaAvulsaMurlaneGuideOrder) {
    Nota(64995, {Item{"ZZ ULTIMO NOME"}, Item{"AA PRIMEIRO NOME"}}, 647);
    Prepara("ex_impressao_guia_transito_murlane", 64995);
    const std::string primeira = Imprime("ex_impressao_guia_transito_murlane", ImprimeGuiaTransitoAvulsoMurlane, 64995);
    const auto p = Paginas(primeira);
    EXPECT_EQ(Em(p.at(0), 12, 5, 14), "ZZ ULTIMO NOME");
    EXPECT_EQ(Em(p.at(0), 13, 5, 16), "AA PRIMEIRO NOME");

    // A second call on the window as the layout left it.
    std::filesystem::remove(saida_);
    janela_->RDprint1.Abrir();
    Janela* w = janela_.get();
    ImprimeGuiaTransitoAvulsoMurlane(w);
    janela_->RDprint1.Fechar();
    EXPECT_EQ(LeArquivo(saida_), primeira);

    db::Query& q = janela_->Q_Relatorio;
    q.Close();
    q.SQL.setText("SELECT 'X' DESCRICAO FROM DUAL");
    q.Open();
    EXPECT_ANY_THROW(certificado_avulso::bloco_fixo::OrdenaRelatorioPorProduto(q));
    EXPECT_EQ(q.SQL.Text(), "SELECT 'X' DESCRICAO FROM DUAL\n");
    EXPECT_TRUE(q.Active());
}

// The host refuses what is no printed stand-alone invoice before anything prints.
TEST_F(NotaAvulsaTest, CertNotaAvulsaHostRefusesOtherInvoices) {
    Nota(64996, Itens(1), 641, 0, "A");
    const auto* tipo = host::TipoDoCertificadoNotaAvulsa("ex_impressao_certificado_sanitario_quenvar");
    for (long long nota : {64996LL, 1001LL, 999999LL})
        EXPECT_THROW(host::PreparaCertificadoNotaAvulsa(*janela_, nota, 1, *tipo), std::invalid_argument) << nota;
}
