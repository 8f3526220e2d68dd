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

    void Imp(Pos p, const std::string& texto) const {
        if (p.linha > 0) d.rd.Imp(p.linha, p.coluna, texto);
    }
    void ImpF(Pos p, const std::string& texto, print::TFonte fonte) const {
        if (p.linha > 0) d.rd.ImpF(p.linha, p.coluna, texto, fonte);
    }

    void Cabecalho() const {
        Imp(f.xx, "XX");
        ImpF(f.numero, d.NumeroFormulario(), print::expandido);
        ImpF(f.canhoto, d.NumeroFormulario(), print::expandido);
        ImpF(f.natureza, Rotinas::Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40), f.fonteNatureza);
        Imp(f.cfop, d.Texto("CODIGO_NATUREZA_OPERACAO"));
        Imp(f.nome, d.Texto("RAZAO_SOCIAL_CLIENTE"));
        Imp(f.documento, d.documento);
        Imp(f.emissao, d.Texto("DATA_EMISSAO"));
        Imp(f.endereco, d.Texto("ENDERECO_CLIENTE"));
        Imp(f.bairro, d.Texto("BAIRRO_CLIENTE"));
        Imp(f.cep, d.Texto("CEP_CLIENTE"));
        Imp(f.entrada, d.Texto("DATA_ENTRADA"));
        Imp(f.cidade, d.Texto("CIDADE_CLIENTE"));
        Imp(f.fone, d.Texto("FONE_CLIENTE"));
        Imp(f.uf, d.Texto("UF_CLIENTE"));
        Imp(f.inscricao, d.Texto("INSCRICAO_ESTADUAL_CLIENTE"));
        Imp(f.hora, d.Texto("HORA_ENTRADA"));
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
        const char* m = "###,###,##0.00";
        const std::string valores[2][5] = {
            {d.Formata(m, "BASE_ICMS"), d.Formata(m, "IMPOSTO_ICMS"), d.Formata(m, "BASE_ICMS_SUBSTITUICAO"),
             d.Formata(m, "IMPOSTO_ICMS_SUBSTITUICAO"), d.Formata(m, "TOTAL_PRODUTOS")},
            {d.Formata(m, "FRETE"), "0,00", d.Formata(m, "DESPESAS_ACESSORIAS"), d.Formata(m, "VALOR_TOTAL_IPI"),
             d.Formata(m, "VALOR_TOTAL")}};
        for (int c = 0; c < 5; ++c) {
            d.rd.Imp(f.linhaTotais1, f.colunasTotais[c], valores[0][c]);
            d.rd.Imp(f.linhaTotais2, f.colunasTotais[c], valores[1][c]);
        }
        Imp(f.transportadora, d.Texto("RAZAO_SOCIAL_TRANSPORTADORA"));
        Imp(f.tipoFrete, d.Texto("TIPO_FRETE"));
        ImpF(f.placa, d.Texto("PLACA_VEICULO"), print::comp12);
        Imp(f.cgc, d.Texto("CGC_TRANSPORTADORA"));
        Imp(f.enderecoTransp, d.Texto("ENDERECO_TRANSPORTADORA"));
        Imp(f.cidadeTransp, d.Texto("CIDADE_TRANSPORTADORA"));
        Imp(f.ufTransp, d.Texto("UF_TRANSPORTADORA"));
        Imp(f.inscricaoTransp, d.Texto("INSCRICAO_ESTADUAL_TRANSP"));
        Imp(f.volumes, d.Texto("QUANTIDADE_VOLUMES"));
        Imp(f.especie, d.Texto("ESPECIE_VOLUMES"));
        Imp(f.bruto, Rotinas::AlinhaDireita(d.Formata("#,##0.000", "PESO_BRUTO"), 9));
        Imp(f.liquido, Rotinas::AlinhaDireita(d.Formata("#,##0.000", "PESO_LIQUIDO"), 9));
        Imp(f.numeroFinal, d.NumeroFormulario());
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
        .xx = {3, 112}, .numero = {1, 147}, .canhoto = {81, 147}, .natureza = {9, 2}, .fonteNatureza = print::comp20,
        .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150}, .endereco = {16, 3},
        .bairro = {16, 90}, .cep = {16, 119}, .entrada = {16, 150}, .cidade = {19, 3}, .fone = {19, 66},
        .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150},
        .itens = {.codigo = 1, .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75,
                  .peso = 79, .unitario = 88, .total = 110, .aliquota = 132, .descontoValor = 135,
                  .larguraQuantidade = 8, .larguraPeso = 10, .textoLinhas = 8},
        .colunaObservacoes = 10,
        .linhaTotais1 = 53, .linhaTotais2 = 56, .colunasTotais = {18, 45, 80, 110, 145},
        .transportadora = {60, 3}, .tipoFrete = {60, 92}, .placa = {60, 98}, .cgc = {60, 133},
        .enderecoTransp = {62, 3}, .cidadeTransp = {62, 80}, .ufTransp = {62, 119}, .inscricaoTransp = {62, 133},
        .volumes = {65, 11}, .especie = {65, 23}, .bruto = {65, 117}, .liquido = {65, 145},
        .numeroFinal = {}, .primeiraReferencia = 68, .ultimaReferencia = 77,
        .estrelas = {{53, 18, "********"}, {53, 45, "********"}, {53, 80, "********"}, {53, 110, "********"},
                     {53, 145, "********"}, {56, 19, "********"}, {56, 45, "********"}, {56, 80, "********"},
                     {56, 110, "********"}, {56, 145, "********"}, {60, 2, "********"}, {60, 92, "*"},
                     {60, 98, "********"}, {60, 133, "********"}, {62, 3, "********"}, {62, 80, "********"},
                     {62, 119, "**"}, {62, 133, "********"}, {65, 5, "********"}, {65, 23, "********"},
                     {65, 117, "********"}, {65, 145, "********"}}};
    Imprime(janela, rd, kParvone);
}
