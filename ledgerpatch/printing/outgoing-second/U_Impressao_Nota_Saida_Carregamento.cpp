/*
 * Places the sheet header and the carrier and volume rows of one invoice on a continuous form. The
 * rows are fixed here while most columns come from the caller's struct, so two forms can share
 * this code when they differ in columns alone. Both functions read the current row of n, which
 * must be open and standing on the invoice, and neither moves it.
 */
#include "ledgerpatch/printing/outgoing-second/U_Impressao_Nota_Saida_Carregamento.h"

#include "framework/Rotinas.h"
#include "ledgerpatch/printing/U_Impressao_Nota_Saida_Comum.h"

namespace impressao::carregamento {

using print::clNone;

void ImprimeCabecalho(print::TRDprint& rd, db::Query& n, const Cabecalho& c, const std::string& documento) {
    auto Campo = [&](const char* nome) { return n.FieldByName(nome).AsString(); };
    rd.Imp(2, c.xx, "XX", clNone);
    rd.Imp(7, 2, Campo("DESCRICAO_NATUREZA_OPERACAO"), clNone);
    rd.Imp(7, c.cfop, Campo("CODIGO_NATUREZA_OPERACAO"), clNone);
    rd.Imp(10, 2, Campo("RAZAO_SOCIAL_CLIENTE"), clNone);
    rd.Imp(10, c.documento, documento, clNone);
    rd.Imp(10, c.emissao, Campo("DATA_EMISSAO"), clNone);
    rd.Imp(12, 2, Campo("ENDERECO_CLIENTE"), clNone);
    rd.Imp(12, c.bairro, Campo("BAIRRO_CLIENTE"), clNone);
    rd.Imp(12, c.cep, Campo("CEP_CLIENTE"), clNone);
    // The first ten characters keep the date and drop a time that may follow it.
    rd.Imp(12, c.saida, Copia(Campo("DATA_SAIDA"), 1, 10), clNone);
    rd.Imp(14, 2, Campo("CIDADE_CLIENTE"), clNone);
    rd.Imp(14, c.uf, Campo("UF_CLIENTE"), clNone);
    rd.Imp(14, c.inscricao, Campo("INSCRICAO_ESTADUAL_CLIENTE"), clNone);
}

void ImprimeTransporte(print::TRDprint& rd, db::Query& n, const Transporte& t) {
    auto Campo = [&](const char* nome) { return n.FieldByName(nome).AsString(); };
    // The joined carrier and driver text is printed condensed; the carrier's name alone keeps the
    // form's normal pitch.
    if (t.comMotorista) rd.ImpF(47, t.nome, Campo("TRANSPORTATORA_E_MOTORISTA"), print::comp17, clNone);
    else rd.Imp(47, t.nome, Campo("razao_social_transportadora"), clNone);
    rd.Imp(47, t.tipoFrete, Campo("tipo_frete"), clNone);
    rd.Imp(47, t.placa, Campo("placa_veiculo"), clNone);
    rd.Imp(47, t.documento, DocumentoTransportadora(n, t.comentario), clNone);
    rd.Imp(49, t.endereco, Campo("endereco_transportadora"), clNone);
    rd.Imp(49, t.cidade, Campo("cidade_transportadora"), clNone);
    rd.Imp(49, t.uf, Campo("uf_transportadora"), clNone);
    rd.Imp(49, t.inscricao, Campo("inscricao_estadual_transp"), clNone);
    rd.Imp(51, t.volumes, Campo("quantidade_volumes"), clNone);
    rd.Imp(51, t.especie, Campo("especie_volumes"), clNone);
    // Right-aligned in nine characters so the decimals line up: a weight of 1234.5 becomes four
    // digits, three decimals and two separators, exactly nine.
    rd.Imp(51, t.pesoBruto, Rotinas::AlinhaDireita(Formata("#,##0.000", n.FieldByName("Peso_Bruto")), 9), clNone);
    rd.Imp(51, t.pesoLiquido, Rotinas::AlinhaDireita(Formata("#,##0.000", n.FieldByName("Peso_Liquido")), 9), clNone);
}

}  // namespace impressao::carregamento
