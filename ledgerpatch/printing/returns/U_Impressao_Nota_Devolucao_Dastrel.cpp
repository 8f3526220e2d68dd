#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel.h"

#include <algorithm>
#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Dastrel_Quimica.h"

namespace devolucao::dastrel {

namespace {

// The lines an item row takes: an observation one per carriage return more.
int Linhas(db::Query& itens) {
    if (!itens.FieldByName("CODIGO_PRODUTO").IsNull() || itens.FieldByName("OBSERVACAO").IsNull()) return 1;
    const std::string t = itens.FieldByName("OBSERVACAO").AsString();
    if (t.find('\r') == std::string::npos) return 1;
    int n = 1;
    for (std::size_t i = 0; i + 1 < t.size(); ++i)
        if (t[i] == '\r') ++n;
    return n;
}

struct Folha {
    const FormaDastrel& f;
    Devolucao& d;

    void Cabecalho(bool continuacao = false) const {
        d.Imp(f.xx, "XX");
        d.ImpF(f.numero, d.NumeroFormulario(), print::expandido);
        QuadroCliente cliente = f.cliente;
        if (continuacao && f.colunaEmissaoContinuacao) cliente.emissao.coluna = f.colunaEmissaoContinuacao;
        ImprimeCliente(d, cliente);
    }
    // The foot line and the stub's number, on every sheet.
    void Rodape() const {
        d.Imp(f.rodapeCliente, Rotinas::Copia("Cliente: " + d.Texto("RAZAO_SOCIAL_CLIENTE"), 1, 60));
        d.Imp(f.rodapeTotal, "Valor Total: " + d.Formata("###,###,##0.00", "VALOR_TOTAL"));
        d.ImpF(f.canhoto, d.NumeroFormulario(), print::expandido);
    }
    static std::string Dois(int n) { return impressao::Formata("00", double(n)); }

    void Imprime() const {
        Cabecalho();
        db::Query itens;
        AbrePorDevolucao(itens,
                         f.observacoesCorpo ? ConsultaItensObservacoes(f.comentario, f.ipi) : ConsultaItens(f.comentario),
                         "ID_DEVOLUCAO_CLIENTE", d.Chave());
        // The sheets are planned from the lines the rows print (an observation of several lines
        // counts them all), so no row runs past its sheet and the last sheet's number is the sheet
        // count. A full sheet continues when the return has more lines than a sheet holds; a row
        // that would not fit opens the next sheet; a continuation sheet keeps a line for the amount
        // carried.
        std::vector<int> linhas;
        for (; !itens.Eof(); itens.Next()) linhas.push_back(Linhas(itens));
        int todas = 0;
        for (int n : linhas) todas += n;
        std::vector<bool> quebraAntes(linhas.size() + 1, false);
        int folhas = linhas.empty() ? 0 : 1;
        {
            int usadas = 0, transportado = 0;
            auto quebra = [&](std::size_t i) {
                quebraAntes[i] = true;
                ++folhas;
                usadas = 0;
                transportado = 1;
            };
            for (std::size_t i = 0; i < linhas.size(); ++i) {
                if (usadas > 0 && usadas + linhas[i] > f.capacidade - transportado) quebra(i);
                usadas += linhas[i];
                if (!f.soAntesDaLinha && usadas >= f.capacidade - transportado && todas > f.capacidade - 1)
                    quebra(i + 1);
            }
        }

        int linha = f.linhaItens, folha = 0;
        double total = 0;
        bool pendente = false;
        auto continua = [&] {
            // The amount carried, the continuation footer, the next sheet's header.
            d.rd.Imp(++linha, 28, "A TRANSPORTAR....    " + impressao::Formata("##,###,##0.00", total));
            ++folha;
            d.Imp(f.autorizacao, "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
            for (const auto& e : f.estrelas) d.rd.Imp(e.linha, e.coluna, e.estrelas);
            d.Imp(f.folha, "Folha " + Dois(folha) + " / " + Dois(folhas) + " - Continua...");
            Rodape();
            d.rd.Novapagina();
            Cabecalho(true);
            linha = f.linhaContinuacao;
            pendente = true;
        };
        std::size_t i = 0;
        for (itens.First(); !itens.Eof(); itens.Next(), ++i) {
            if (quebraAntes[i]) continua();
            ++linha;
            if (pendente && total > 0) {
                d.rd.Imp(linha++, 10, "DE TRANSPORTE .....  " + impressao::Formata("###,##0.00", total));
                pendente = false;
            }
            if (f.produto && !itens.FieldByName("CODIGO_PRODUTO").IsNull()) f.produto(d, itens, linha);
            else ImprimeItem(d, itens, linha, f.itens, [&](const std::string& texto) {
                int naoContadas = 0;
                impressao::ImprimeTextoLinhas(d.rd, texto, linha, naoContadas, f.itens.textoLinhas);
            });
            if (f.ipi && !itens.FieldByName("CODIGO_PRODUTO").IsNull()) {
                d.rd.Imp(linha, f.colunaAliquotaIpi, impressao::Formata("#0", itens.FieldByName("ALIQUOTA_IPI")));
                d.rd.Imp(linha, f.colunaValorIpi, impressao::Formata("###,###,##0.00", itens.FieldByName("VALOR_IPI")));
            }
            if (!itens.FieldByName("CODIGO_PRODUTO").IsNull()) total += itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat();
        }
        if (quebraAntes.back()) continua();
        if (f.observacao.linha) {
            const std::string texto = U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES"));
            for (int k = 0; k < 3; ++k)
                d.Imp({f.observacao.linha + k, f.observacao.coluna}, Rotinas::Copia(texto, 1 + 152 * k, 152));
        }
        ImprimeTotais(d, f.totais, false);
        ImprimeTransporte(d, f.transporte);
        if (f.documentoTransportadora.linha) d.Imp(f.documentoTransportadora, DocumentoTransportadora());
        d.Imp(f.marca, "DASTREL");
        if (folhas > 1) d.Imp(f.folha, "Folha " + Dois(folhas) + " / " + Dois(folhas));
        ImprimeReferencias(d, f.primeiraReferencia, f.ultimaReferencia, f.colunaReferencias);
        Rodape();
    }

    // "." as stored, a company's or a person's document punctuated by the carrier's kind, any
    // other as stored. A document without digits stops the return, named.
    std::string DocumentoTransportadora() const {
        const std::string cgc = d.Texto("CGC_TRANSPORTADORA");
        const std::string tipo = d.Texto("TIPO_PESSOA_TRANSP");
        if (cgc == "." || (tipo != "J" && tipo != "F")) return cgc;
        if (Rotinas::SoNumeros(cgc).empty())
            throw std::runtime_error("A transportadora da devolução " + impressao::TextoNumero(d.Valor("ID_DEVOLUCAO_CLIENTE")) +
                                     " tem um documento sem números (\"" + cgc + "\"): a nota não foi impressa.");
        const std::string digitos = Rotinas::SoNumeros(cgc);
        return tipo == "J" ? impressao::FormataCNPJ(std::string(14 - std::min<std::size_t>(14, digitos.size()), '0') + digitos)
                           : impressao::FormataCPF(std::string(11 - std::min<std::size_t>(11, digitos.size()), '0') + digitos);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaDastrel& forma,
             std::vector<std::pair<int, LayoutDevolucao>> entregas) {
    FormularioDevolucao f;
    f.entregas = std::move(entregas);
    f.dialogo = true;
    // The field map runs to column 166 at 20 characters per inch.
    f.linhas = 66;
    f.colunas = 166;
    f.lpp = print::Seis;
    f.fonte = print::S20cpp;
    f.setup = false;
    f.cabecalho = {.horaEntrada = false,
                   .tipoNota = false,
                   .substituicao = false,
                   .propriedade = false,
                   .observacaoDevolucao = true,
                   .volumesZero = false,
                   .tipoPessoaTransportadora = forma.documentoTransportadora.linha > 0,
                   .comentario = forma.comentario};
    f.entradaSemGravacao = "IC";
    if (forma.serieSeis) {
        // Series 6 of the company: its entry and outgoing invoices and the numbers its returns
        // were printed with.
        f.numeracao = Numeracao::Alocada;
        f.serie =
            "SELECT MAX(nota_entrada)+1 numero_nota\n"
            "  FROM (SELECT MAX(nota_entrada) nota_entrada FROM merix_mat.nota_entrada\n"
            "         WHERE codigo_empresa = :empresa AND serie = '6' AND especie = 'NF'\n"
            "        UNION ALL\n"
            "        SELECT MAX(nota_saida) nota_entrada FROM merix_mat.nota_saida\n"
            "         WHERE codigo_empresa = :empresa AND serie = '6' AND especie = 'NF'\n"
            "        UNION ALL\n"
            "        SELECT MAX(d.numero_nota_entrada) nota_entrada\n"
            "          FROM merix_ven.devolucao_cliente d, merix_mat.nota_entrada n\n"
            "         WHERE n.sequencial_nota_entrada = d.sequencial_nota_entrada\n"
            "           AND n.codigo_empresa = :empresa AND n.serie = '6' AND n.especie = 'NF')";
    }
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::dastrel

void ImprimeNotaDevolucaoDastrel(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::dastrel;
    static const FormaDastrel kDastrel{
        .comentario = "/*PRG#6214*/", .serieSeis = false, .ipi = false, .linhaItens = 19, .linhaContinuacao = 20, .capacidade = 14,
        .xx = {4, 123}, .numero = {4, 144},
        .cliente = {.natureza = {9, 2}, .fonteNatureza = print::comp17, .cfop = {9, 49}, .nome = {12, 2},
                    .documento = {12, 104}, .emissao = {12, 148}, .endereco = {14, 4}, .bairro = {14, 90},
                    .cep = {14, 124}, .entrada = {14, 148}, .cidade = {16, 4}, .fone = {16, 66}, .uf = {16, 95},
                    .inscricao = {16, 106}, .hora = {}},
        .itens = {.codigo = 2, .descricao = 12, .quantidade = 87, .classificacao = 0, .situacao = 75, .unidade = 81,
                  .peso = 55, .unitario = 100, .total = 120, .aliquota = 136, .larguraPeso = 12, .textoLinhas = 2},
        .colunaAliquotaIpi = 0, .colunaValorIpi = 0,
        .totais = {39, 41, {12, 44, 80, 110, 138}},
        .transporte = {.transportadora = {44, 2}, .tipoFrete = {44, 98}, .placa = {44, 102}, .cgc = {44, 128},
                       .endereco = {46, 2}, .cidade = {46, 82}, .uf = {46, 120}, .inscricao = {46, 128},
                       .volumes = {48, 12}, .especie = {48, 20}, .bruto = {48, 96}, .liquido = {48, 118}},
        .marca = {48, 50}, .autorizacao = {36, 12}, .folha = {56, 2}, .canhoto = {62, 144},
        .estrelas = {{39, 12, "******"}, {39, 44, "******"}, {39, 80, "******"}, {39, 110, "******"},
                     {39, 138, "******"}, {41, 12, "******"}, {41, 44, "******"}, {41, 80, "******"},
                     {41, 110, "******"}, {41, 138, "******"}, {44, 2, "****************"}, {44, 98, "**"},
                     {44, 102, "********"}, {44, 128, "********"}, {46, 2, "****************"},
                     {46, 82, "****************"}, {46, 120, "***"}, {46, 128, "*********"}, {48, 12, "***"},
                     {48, 20, "*****"}, {48, 116, "*******"}, {48, 142, "*******"}},
        .primeiraReferencia = 53, .ultimaReferencia = 57, .colunaReferencias = 23};
    Imprime(janela, rd, kDastrel, {{6, ImprimeNotaDevolucaoDastrelQuimica}});
}
