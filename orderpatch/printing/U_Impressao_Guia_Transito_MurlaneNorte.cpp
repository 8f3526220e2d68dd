#include "orderpatch/printing/U_Impressao_Guia_Transito_MurlaneNorte.h"

#include "framework/Rotinas.h"
#include "framework/certificados/Certificado.h"
#include "framework/certificados/GuiaMurlane.h"
#include "orderpatch/printing/U_CertificadoInspecao.h"

namespace {

using certificados::CelulaB;
using certificados::FonteB;
using print::comp17;
using print::normal;

const std::vector<CelulaB> kBloco{
    {24, 22, FonteB::Notas},
    {24, 52, FonteB::Serie},
    {24, 76, FonteB::Peso},
    {24, 96, FonteB::Quantidade, comp17, 10},
    {24, 116, FonteB::Graus},
    {26, 86, FonteB::RemetenteColuna},
    {27, 86, FonteB::Consignatario},
    {28, 30, FonteB::OrigemPreenchida, comp17, 0, nullptr, 24},
    {28, 86, FonteB::EmbarcadorColuna},
    {29, 28, FonteB::MeioTransporte},
    {29, 86, FonteB::Destino},
    {30, 30, FonteB::HoraLacre},
    {30, 86, FonteB::LacreSIF},
    {31, 61, FonteB::Vias},
    {34, 78, FonteB::Dia, normal},
    {34, 88, FonteB::Mes, normal},
    {34, 128, FonteB::Ano2, normal},
};

constexpr int kLinhasObservacao = 8;

}  // namespace

void ImprimeGuiaTransitoMurlaneNorte(TF_CertificadoInspecao*& janela) {
    certificados::GuiaB g{janela};
    g.primeiraLinha = 11;
    g.linhas = 12;
    g.q().First();
    g.consignatario = g.Campo("CONSIGNATARIO");
    g.data = certificados::Hoje();
    g.linha = g.primeiraLinha;
    while (!g.q().Eof()) {
        if (g.Cheia()) g.NovaPagina(kBloco, true);
        g.ImprimeItem(9, 76, 97, 110);
        g.q().Next();
        VerificaConsignatarioDestino(g.w());
    }
    if (!g.w().LinhasMemo1().empty() || !g.Cheia()) {
        if (g.Cheia()) g.NovaPagina(kBloco);
        if (g.linha != g.primeiraLinha) {
            g.rd().ImpF(g.linha, 9, Rotinas::RepeteCaracter("*", 74), normal, print::clNone);
            ++g.linha;
        }
    }
    // The area is always 8 lines: the memo's text filled with " X", as the memo wraps it; the
    // memo has the user's own text again afterwards.
    certificados::GuardaMemo1 guarda(janela);
    g.w().Memo1->setText(Rotinas::TiraEspacos(guarda.Texto()) + Rotinas::RepeteTexto(" X", 584));
    std::vector<std::string> linhas = g.w().LinhasMemo1();
    if (linhas.size() > kLinhasObservacao) linhas.resize(kLinhasObservacao);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (g.Cheia()) g.NovaPagina(kBloco);
        if (i == 0 || g.linha == g.primeiraLinha) g.rd().ImpF(g.linha, 9, "OBS:", normal, print::clNone);
        g.rd().ImpF(g.linha, 9, " " + Rotinas::JustificaTexto(linhas[i], 74), normal, print::clNone);
        ++g.linha;
    }
    g.ImprimeBloco(kBloco);
}
