#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_MurlaneNorte.h"

#include "framework/Rotinas.h"
#include "framework/U_MERIX.h"

namespace devolucao::norte {

namespace {

struct Folha {
    const FormaNorte& f;
    Devolucao& d;

    void Imp(Pos p, const std::string& texto) const {
        if (p.linha > 0) d.rd.Imp(p.linha, p.coluna, texto);
    }
    void ImpF(Pos p, const std::string& texto, print::TFonte fonte) const {
        if (p.linha > 0) d.rd.ImpF(p.linha, p.coluna, texto, fonte);
    }
    std::string Numero() const { return impressao::TextoNumero(d.numero); }

    void Cabecalho() const {
        Imp(f.xx, "XX");
        ImpF(f.numero, Numero(), print::expandido);
        const std::string natureza = Rotinas::Copia(d.Texto("DESCRICAO_NATUREZA_OPERACAO"), 1, 40);
        if (f.naturezaComp17) ImpF(f.natureza, natureza, print::comp17);
        else Imp(f.natureza, natureza);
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
    }

    // Characters 1-150 of the joined observation, and 151-450 on the next row when it is longer
    // than 120.
    void Observacao() const {
        const std::string texto = U_MERIX::JuntaLinhas(d.Texto("OBSERVACOES"));
        if (Rotinas::Comprimento(texto) <= 120) {
            Imp(f.observacao, texto);
            return;
        }
        Imp(f.observacao, Rotinas::Copia(texto, 1, 150));
        Imp({f.observacao.linha + 1, f.observacao.coluna}, Rotinas::Copia(texto, 151, 300));
    }

    void Totais() const {
        const char* m = "###,###,##0.00";
        const std::string valores[2][5] = {
            {d.Formata(m, "BASE_ICMS"), d.Formata(m, "IMPOSTO_ICMS"),
             f.substituicao ? d.Formata(m, "BASE_ICMS_SUBSTITUICAO") : "0,00",
             f.substituicao ? d.Formata(m, "IMPOSTO_ICMS_SUBSTITUICAO") : "0,00", d.Formata(m, "TOTAL_PRODUTOS")},
            {d.Formata(m, "FRETE"), "0,00", d.Formata(m, "DESPESAS_ACESSORIAS"), d.Formata(m, "VALOR_TOTAL_IPI"),
             d.Formata(m, "VALOR_TOTAL")}};
        for (int c = 0; c < 5; ++c) {
            d.rd.Imp(f.linhaTotais1, f.colunasTotais[c], valores[0][c]);
            d.rd.Imp(f.linhaTotais2, f.colunasTotais[c], valores[1][c]);
        }
    }

    void Transporte() const {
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
        Imp(f.bruto, d.Formata("###.000", "PESO_BRUTO"));
        Imp(f.liquido, d.Formata("###.000", "PESO_LIQUIDO"));
    }

    void Tributacao() const {
        Imp(f.tributacao, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        db::Query q;
        AbrePorDevolucao(q, ConsultaTributacao(), "SEQUENCIAL_NOTA_ENTRADA",
                         d.Campo("SEQUENCIAL_NOTA_ENTRADA").AsVariant());
        const int* c = f.colunasTributacao;
        for (int linha = f.tributacao.linha + 1; !q.Eof(); ++linha, q.Next()) {
            d.rd.Imp(linha, c[0], Rotinas::AlinhaDireita(q.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), 7));
            d.rd.Imp(linha, c[1],
                     Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("BASE_CALCULO")), 12));
            d.rd.Imp(linha, c[2], Rotinas::AlinhaEsquerda(q.FieldByName("OBSERVACAO").AsString(), 22));
            d.rd.Imp(linha, c[3],
                     Rotinas::AlinhaDireita(impressao::Formata("#,###,##0.00", q.FieldByName("IMPOSTO_CREDITADO")), 12));
            d.rd.Imp(linha, c[4], impressao::Formata("##0.00", q.FieldByName("ALIQUOTA")));
        }
    }

    void Imprime() const {
        Cabecalho();
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItens({}, true), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        int linha = f.linhaItens;
        // Items past the form's item rows would print over the observation and the totals.
        impressao::VerificaLimiteItens(ImprimeItens(d, itens, linha, f.itens), f.limite);
        Observacao();
        Totais();
        Transporte();
        Tributacao();
        ImpF(f.canhotoNumero, Numero(), print::expandido);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaNorte& forma) {
    FormularioDevolucao f;
    f.dialogo = true;
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = print::Seis;
    f.fonte = print::S20cpp;
    f.preview = forma.preview;
    f.setup = false;
    f.cabecalho = {.horaEntrada = false,
                   .tipoNota = false,
                   .substituicao = forma.substituicao,
                   .propriedade = false,
                   .observacaoDevolucao = true,
                   .volumesZero = true,
                   .comentario = {}};
    f.numeracao = Numeracao::Alocada;
    f.entradaSemGravacao = forma.entradaSemGravacao;
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::norte

void ImprimeNotaDevolucaoMurlaneNorte(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::norte;
    static const FormaNorte kNorte{
        .linhas = 66, .colunas = 166, .preview = false, .substituicao = false, .entradaSemGravacao = "IC",
        .xx = {2, 101}, .numero = {2, 145}, .natureza = {7, 2}, .naturezaComp17 = true, .cfop = {7, 51},
        .nome = {10, 2}, .documento = {10, 110}, .emissao = {10, 145}, .endereco = {12, 2}, .bairro = {12, 90},
        .cep = {12, 123}, .entrada = {12, 145}, .cidade = {14, 2}, .fone = {14, 64}, .uf = {14, 94},
        .inscricao = {14, 110},
        .linhaItens = 21, .limite = 14,
        .itens = {.codigo = 2, .descricao = 11, .quantidade = 97, .classificacao = 0, .situacao = 86, .unidade = 91,
                  .peso = 105, .unitario = 117, .total = 138, .aliquota = 157, .larguraDescricao = 53,
                  .larguraPeso = 12, .textoLinhas = 11},
        .observacao = {36, 11},
        .linhaTotais1 = 40, .linhaTotais2 = 42, .colunasTotais = {12, 44, 80, 110, 138},
        .transportadora = {45, 4}, .tipoFrete = {45, 94}, .placa = {45, 103}, .cgc = {45, 128},
        .enderecoTransp = {47, 4}, .cidadeTransp = {47, 82}, .ufTransp = {47, 120}, .inscricaoTransp = {47, 128},
        .volumes = {49, 15}, .especie = {49, 34}, .bruto = {49, 116}, .liquido = {49, 142},
        .tributacao = {52, 4}, .colunasTributacao = {4, 13, 26, 51, 68},
        .canhotoNumero = {61, 142}};
    Imprime(janela, rd, kNorte);
}
