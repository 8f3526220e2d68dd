#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Parvone.h"

#include <cmath>
#include <exception>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Messages.h"

namespace devolucao::continuo {

namespace {

constexpr const char* kComentario = "/*PRG #7956*/";

struct Folha {
    const FormaContinua& f;
    Devolucao& d;

    void Cabecalho() const {
        d.Imp(f.xx, "XX");
        d.ImpF(f.numero, d.NumeroFormulario(), print::expandido);
        d.ImpF(f.canhoto, d.NumeroFormulario(), print::expandido);
        ImprimeCliente(d, f.cliente);
    }

    void Imprime() const {
        impressao::FolhasContinuas folhas(d.rd, f.limite, 10, f.estrelas, [this, &folhas] {
            Cabecalho();
            folhas.linha = f.linhaItens;
            folhas.contagem = 0;
        });
        Cabecalho();
        folhas.linha = f.linhaItens;
        const std::string observacoes = Rotinas::TiraEspacos(U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES")));
        const int linhasObservacao = int(std::ceil(Rotinas::Comprimento(observacoes) / 141.0));
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItensContados(kComentario), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        int linhasDocumento = 0;
        for (; !itens.Eof(); itens.Next()) {
            ++linhasDocumento;
            // The last item moves to a new sheet when the observations would not fit below it.
            const bool ultima = linhasDocumento == itens.FieldByName("QTD_ITENS").AsInteger();
            if (ultima && folhas.contagem + 1 <= f.limite && folhas.contagem + 1 + linhasObservacao > f.limite)
                folhas.contagem = f.limite;
            folhas.ProximaLinha();
            ImprimeItem(d, itens, folhas.linha, f.itens,
                        [&](const std::string& texto) { folhas.ImprimeTextoLinhas(texto, f.itens.textoLinhas); });
            if (!itens.FieldByName("CODIGO_PRODUTO").IsNull())
                folhas.total += itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
        }
        if (linhasDocumento > 0)
            for (std::string resto = observacoes; !resto.empty();
                 resto = Rotinas::TiraEspacos(Rotinas::Copia(resto, 142, Rotinas::Comprimento(resto))))
                d.rd.Imp(++folhas.linha, f.colunaObservacoes, Rotinas::Copia(resto, 1, 141));
        Ultima();
    }

    // The boxes of the last sheet.
    void Ultima() const {
        ImprimeTotais(d, f.totais, true);
        ImprimeTransporte(d, f.transporte);
        d.Imp(f.numeroFinal, d.NumeroFormulario());
        ImprimeReferencias(d, f.primeiraReferencia, f.ultimaReferencia, 3);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaContinua& forma) {
    FormularioDevolucao f;
    // A failed company lookup is told and the returns print on this form.
    try {
        f.entregas = {{4, ImprimeNotaDevolucaoQuenvarSoltari}, {5, ImprimeNotaDevolucaoQuenvarDrenvik}};
        if (LayoutDevolucao destino = Destino(f.entregas, nullptr, kComentario)) {
            destino(janela, rd);
            ui::Abort();
        }
    } catch (const ui::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::Messages::MessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.",
                                 ui::MB_OK | ui::MB_ICONWARNING);
    }
    f.entregas.clear();
    f.linhas = 88;
    f.colunas = 165;
    f.lpp = print::Oito;
    f.fonte = print::S20cpp;
    f.cabecalho.comentario = kComentario;
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::continuo

void ImprimeNotaDevolucaoQuenvarParvone(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::continuo;
    static const FormaContinua kParvone{
        .limite = 24, .linhaItens = 27,
        .xx = {3, 112}, .numero = {1, 147}, .canhoto = {81, 147}, .cliente = {.natureza = {9, 2}, .fonteNatureza = print::comp20,
        .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .endereco = {16, 3},
        .bairro = {16, 90}, .cep = {16, 119}, .entrada = {16, 150}, .cidade = {19, 3}, .fone = {19, 66},
        .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150}},
        .itens = {.codigo = 1, .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75,
                  .peso = 79, .unitario = 88, .total = 110, .aliquota = 132, .descontoValor = 135,
                  .larguraQuantidade = 8, .larguraPeso = 10, .textoLinhas = 8},
        .colunaObservacoes = 10,
        .totais = {53, 56, {18, 45, 80, 110, 145}},
        .transporte = {.transportadora = {60, 3}, .tipoFrete = {60, 92}, .placa = {60, 98}, .cgc = {60, 133},
        .endereco = {62, 3}, .cidade = {62, 80}, .uf = {62, 119}, .inscricao = {62, 133},
        .volumes = {65, 11}, .especie = {65, 23}, .bruto = {65, 117}, .liquido = {65, 145}},
        .numeroFinal = {}, .primeiraReferencia = 68, .ultimaReferencia = 77,
        .estrelas = {{53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"},
                     {53, 145, "********"}, {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"},
                     {56, 110, "********"}, {56, 145, "********"}, {60, 2, "********"}, {60, 92, "*"},
                     {60, 98, "********"}, {60, 133, "********"}, {62, 3, "********"}, {62, 80, "********"},
                     {62, 119, "**"}, {62, 133, "********"}, {65, 5, "********"}, {65, 23, "********"},
                     {65, 117, "********"}, {65, 145, "********"}}};
    Imprime(janela, rd, kParvone);
}
