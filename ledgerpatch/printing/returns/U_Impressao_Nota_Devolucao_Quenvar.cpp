/*
 * Prints each return on a single sheet from a table of positions, refusing one whose item area
 * overflows. ImprimeNotaDevolucaoQuenvar supplies the head office's table and the printers of two
 * plants; Imprime copies the table's settings into the common run and registers a callback that
 * builds a Folha for every return. Folha prints from the header down, with items and entry
 * observations sharing one running row and one line count.
 */
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Drenvik.h"
#include "ledgerpatch/printing/returns/U_Impressao_Nota_Devolucao_Quenvar_Soltari.h"
#include "platform/ui/Dispatch.h"

namespace devolucao::folha {

namespace {

struct Folha {
    const FormaUnica& f;
    Devolucao& d;

    void Imprime() const {
        d.Imp(f.xx, "XX");
        d.ImpF(f.numero, d.NumeroFormulario(), print::expandido);
        ImprimeCliente(d, f.cliente);
        db::Query itens;
        AbrePorDevolucao(itens, ConsultaItens(f.comentario), "ID_DEVOLUCAO_CLIENTE", d.Chave());
        // Starts on the row above the first item and is handed to the items and then to the
        // observations.
        int linha = f.linhaItens;
        int contagem = ImprimeItens(d, itens, linha, f.itens);
        contagem += ImprimeObservacoes(d, linha, f.larguraObservacoes, f.colunaObservacoes);
        // Checked once both counts are known and before the boxes below are printed. With
        // Quenvar's limit of 20, 18 item lines and 3 observation lines make 21 and are refused; 20
        // lines from row 32 end at row 52, above the totals on row 56.
        impressao::VerificaLimiteItens(contagem, f.limite);
        ImprimeTotais(d, f.totais, f.substituicao);
        ImprimeTransporte(d, f.transporte);
        if (f.primeiraReferencia)
            ImprimeReferencias(d, f.primeiraReferencia, f.ultimaReferencia, f.colunaReferencias);
        d.ImpF(f.canhotoNumero, d.NumeroFormulario(), print::expandido);
        // A row of 0 means the form has no lower list, as on the Quenvar form.
        if (f.linhaListaInferior) ImprimeListaInferior(d, f.linhaListaInferior, f.listaInferior);
    }
};

}  // namespace

void Imprime(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd, const FormaUnica& forma,
             std::vector<std::pair<int, LayoutDevolucao>> entregas, LayoutDevolucao outros) {
    FormularioDevolucao f;
    f.entregas = std::move(entregas);
    f.outros = outros;
    f.linhas = forma.linhas;
    f.colunas = forma.colunas;
    f.lpp = forma.seis ? print::Seis : print::Oito;
    f.fonte = print::S20cpp;
    if (forma.seis) f.spooler = true;
    f.cabecalho = {.horaEntrada = forma.horaEntrada,
                   .tipoNota = forma.tipoNota,
                   .substituicao = forma.substituicao,
                   .propriedade = false,
                   .comentario = forma.comentario};
    // Captures the form by reference, so the table must outlive the run; kQuenvar is static for
    // that.
    f.imprime = [&forma](Devolucao& d) { Folha{forma, d}.Imprime(); };
    ImprimeDevolucoes(*janela, *rd, f);
}

}  // namespace devolucao::folha

void ImprimeNotaDevolucaoQuenvar(TF_Devolucao_Nota_Saida* janela, print::TRDprint* rd) {
    using namespace devolucao::folha;
    static const FormaUnica kQuenvar{
        .linhas = 86, .colunas = 160, .seis = false, .comentario = "", .substituicao = true, .horaEntrada = true,
        .tipoNota = true,
        .xx = {6, 116}, .numero = {4, 117}, .cliente = {.natureza = {12, 1}, .fonteNatureza = print::comp17, .cfop = {12, 51},
        .nome = {16, 1}, .documento = {16, 96}, .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83},
        .cep = {19, 112}, .entrada = {19, 140}, .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89},
        .inscricao = {21, 96}, .hora = {21, 140}},
        .linhaItens = 32,
        .itens = {.codigo = 1, .descricao = 11, .quantidade = 60, .classificacao = 69, .situacao = 76, .unidade = 84,
                  .peso = 97, .unitario = 113, .total = 135, .aliquota = 148, .textoLinhas = 8},
        .limite = 20, .larguraObservacoes = 141, .colunaObservacoes = 11,
        .totais = {56, 59, {19, 50, 85, 115, 145}},
        .transporte = {.transportadora = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100}, .cgc = {63, 126},
        .endereco = {65, 2}, .cidade = {65, 90}, .uf = {65, 120}, .inscricao = {65, 126},
        .volumes = {68, 11}, .especie = {68, 20}, .bruto = {68, 120}, .liquido = {68, 146}},
        .primeiraReferencia = 72, .ultimaReferencia = 78, .colunaReferencias = 2,
        .canhotoNumero = {}, .linhaListaInferior = 0, .listaInferior = {}};
    // Codes 4 and 5 lead to the Soltari and Drenvik printers. outros is left at its null default.
    Imprime(janela, rd, kQuenvar, {{4, ImprimeNotaDevolucaoQuenvarSoltari}, {5, ImprimeNotaDevolucaoQuenvarDrenvik}});
}
